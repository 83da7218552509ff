#include "korvo/ui/render/font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <mutex>
#include <unordered_map>

#include "korvo/database/texts.h"

namespace KdRender {
namespace {

constexpr int kEmPixels = 512;           // at which curves are turned into polygons
constexpr char32_t kFirstWide = 0x2E80;  // from here on the scripts are East Asian
constexpr double kMostWidening = 1.1;    // a narrow letter is centred in its place rather than stretched over it

class Typeface {
 public:
  Typeface() : font_("WenQuanYi Micro Hei") {
    font_.setPixelSize(kEmPixels);
    font_.setHintingPreference(QFont::PreferNoHinting);
    capital_ = pathOf("H").boundingRect();
    ideograph_ = pathOf("永").boundingRect();
  }

  Glyph fit(char32_t codePoint) const {
    Glyph glyph{.advance = kddbGlyphAdvance(codePoint)};
    const auto text = QString::fromUcs4(&codePoint, 1);
    const auto& model = codePoint >= kFirstWide ? ideograph_ : capital_;
    const double natural = QFontMetricsF(font_).horizontalAdvance(text);
    if (natural <= 0 || model.height() <= 0) return glyph;

    const double scaleY = 1 / model.height(), scaleX = std::min(glyph.advance / natural, scaleY * kMostWidening);
    const double margin = (glyph.advance - natural * scaleX) / 2;
    for (const auto& polygon : pathOf(text).toSubpathPolygons()) {
      auto& contour = glyph.contours.emplace_back();
      for (const auto& point : polygon) {
        contour.push_back({margin + point.x() * scaleX, (model.bottom() - point.y()) * scaleY});
        glyph.ink.add(contour.back());
      }
    }
    return glyph;
  }

 private:
  QPainterPath pathOf(const QString& text) const {
    QPainterPath path;
    path.addText(0, 0, font_, text);
    return path;
  }

  QFont font_;
  QRectF capital_, ideograph_;  // each becomes one text height tall, standing on the baseline
};

}  // namespace

// Painters on several threads share the glyphs, which stay where they are once made.
const Glyph& glyphOf(char32_t codePoint) {
  static std::mutex mutex;
  static std::unordered_map<char32_t, Glyph> glyphs;
  const std::scoped_lock lock(mutex);
  const auto known = glyphs.find(codePoint);
  return known != glyphs.end() ? known->second : glyphs[codePoint] = Typeface().fit(codePoint);
}

}  // namespace KdRender
