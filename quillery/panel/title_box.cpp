/*
 * Paints a group's header and keeps the one state it shows, open or closed. SetExpanded stores
 * that state and asks for a repaint; paintEvent then draws from back to front, and Triangle picks
 * its shape by the same state. Nothing here reacts to a click, so the owner has to call
 * SetExpanded.
 */
#include "quillery/panel/title_box.h"

#include <QPainter>

namespace {

constexpr QColor kTextColor{0, 0, 0}, kBackgroundColor{177, 195, 217}, kLineColor{227, 233, 241};

// In pixels. A line of this font is 18 high.
constexpr int kFontSize = 15;
constexpr int kLineWidth = 2, kLineInset = 2, kIconSize = 16;
// The open triangle reaches 5 to the left of its origin, so beside an icon it starts at 22 - 5 =
// 17, just clear of the icon's 16.
constexpr int kTriangleAfterIcon = 22, kTriangleAlone = 2, kCaptionLeft = 34;

}  // namespace

QFont PanelFont(QFont::Weight weight) {
  QFont font(QStringList{"华文楷体", "WenQuanYi Micro Hei"});
  font.setPixelSize(kFontSize);
  font.setWeight(weight);
  return font;
}

CTitleBox::CTitleBox(const QString& caption, QImage icon, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)) {
  setText(caption);
  setFont(PanelFont(QFont::Medium));
}

void CTitleBox::SetExpanded(bool open) {
  open_ = open;
  update();
}

QPolygon CTitleBox::Triangle() const {
  const QPolygon down{{-5, -3}, {6, -3}, {0, 3}}, right{{0, -6}, {6, 0}, {0, 6}};
  return (open_ ? down : right).translated(icon_.isNull() ? kTriangleAlone : kTriangleAfterIcon, height() / 2);
}

void CTitleBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackgroundColor);
  painter.setPen(QPen(kLineColor, kLineWidth));
  for (const int y : {kLineInset, height() - kLineInset}) painter.drawLine(0, y, width(), y);

  painter.setPen(kTextColor);
  painter.drawText(rect().adjusted(kCaptionLeft, 0, 0, 0), Qt::AlignVCenter | Qt::TextShowMnemonic, text());
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTextColor);
  painter.drawPolygon(Triangle());

  // The icon's white lets the bar show through.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  // Has to follow the fill, since the operation ANDs the icon with the pixels already there.
  painter.drawImage(QRect(0, (height() - kIconSize) / 2, kIconSize, kIconSize), icon_);
}
