#include "korvo/database/texts.h"

#include <algorithm>

#include "korvo/database/text_codes.h"
#include "korvo/database/transforms.h"
#include "korvo/desktop/text.h"

namespace {

// In text heights.
constexpr double kDescent = 1.0 / 3, kLineSpacing = 5.0 / 3;

// Glyphs are never mirrored, and a mirrored text is not left standing on its head.
double transformedRotation(const KdGeMatrix3d& transform, double rotation) {
  const double turned = kddbTransformedAngle(transform, rotation);
  return transform.mirrors() && std::cos(turned) < 0 ? kdgeNormalizeAngle(turned + kPi) : turned;
}

// How far the alignment point lies along the text, as a share of its width.
double shareAlong(KdTextHorzMode mode) {
  if (mode == KdTextHorzMode::Center || mode == KdTextHorzMode::Middle) return 0.5;
  return mode == KdTextHorzMode::Right ? 1 : 0;
}

// How far the alignment point lies above the baseline, in text heights.
double shareAbove(const KdDbText& text) {
  if (text.horizontalMode == KdTextHorzMode::Middle) return 0.5;
  switch (text.verticalMode) {
    case KdTextVertMode::Bottom: return -kDescent;
    case KdTextVertMode::Middle: return 0.5;
    case KdTextVertMode::Top: return 1;
    default: return 0;
  }
}

// An aligned text grows as a whole until it spans its two points; a fitted one only widens.
void stretch(KdDbTextRun& run, const KdDbText& text, double width) {
  const auto span = text.alignmentPoint.inPlan() - text.position.inPlan();
  if (span.isZeroLength() || width <= 0) return;
  run.rotation = span.angleOnPlane();
  (text.horizontalMode == KdTextHorzMode::Aligned ? run.height : run.widthFactor) *= span.length() / width;
}

KdDbTextRun layOut(const KdDbText& text) {
  KdDbTextRun run{kddbPlainText(text.text), text.position, text.height, text.widthFactor, text.rotation};
  run.advance = kddbTextAdvance(run.text);
  if (text.horizontalMode == KdTextHorzMode::Left && text.verticalMode == KdTextVertMode::Baseline) return run;

  const double width = run.advance * run.height * run.widthFactor;
  if (text.horizontalMode == KdTextHorzMode::Aligned || text.horizontalMode == KdTextHorzMode::Fit) {
    stretch(run, text, width);
  } else {
    const KdGeVector3d offset{width * shareAlong(text.horizontalMode), run.height * shareAbove(text)};
    run.origin = text.alignmentPoint - offset.rotated(run.rotation);
  }
  return run;
}

// The pieces between which a line may break: words with their trailing blanks, and single Chinese characters.
std::vector<std::string> breakablePieces(std::string_view paragraph) {
  constexpr char32_t kFirstIdeograph = 0x2E80;
  std::vector<std::string> pieces;
  bool mayBreak = true;
  for (const auto c : kdutCodePoints(paragraph)) {
    if (pieces.empty() || (c != ' ' && (mayBreak || c >= kFirstIdeograph))) pieces.emplace_back();
    kdutAppendUtf8(pieces.back(), c);
    mayBreak = c == ' ' || c >= kFirstIdeograph;
  }
  return pieces;
}

// `limit` is in text heights. A word that is longer stays whole.
void wrap(std::string_view paragraph, double limit, std::vector<std::string>& lines) {
  constexpr double kRounding = 1e-9;
  lines.emplace_back();
  double used = 0;
  for (const auto& piece : breakablePieces(paragraph)) {
    if (used > 0 && used + kddbTextAdvance(kdutTrim(piece)) > limit + kRounding) {
      lines.back().erase(lines.back().find_last_not_of(' ') + 1);
      lines.emplace_back();
      used = 0;
    }
    lines.back() += piece;
    used += kddbTextAdvance(piece);
  }
}

std::vector<std::string> linesOf(const KdDbMText& text) {
  auto paragraphs = kdutSplitLines(kddbPlainMText(text.contents));
  if (text.width <= 0 || text.height <= 0) return paragraphs;
  std::vector<std::string> lines;
  for (const auto& paragraph : paragraphs) wrap(paragraph, text.width / text.height, lines);
  return lines;
}

}  // namespace

KdGePoint3d KdDbText::baselineStart() const { return layOut(*this).origin; }

void KdDbText::transformBy(const KdGeMatrix3d& transform) {
  position = transform * position;
  alignmentPoint = transform * alignmentPoint;
  height *= kddbScaleOf(transform);
  rotation = transformedRotation(transform, rotation);
}

void KdDbText::draw(KdDbGraphicsSink& sink) const {
  if (const auto run = layOut(*this); !run.text.empty()) sink.text(run);
}

void KdDbMText::transformBy(const KdGeMatrix3d& transform) {
  location = transform * location;
  height *= kddbScaleOf(transform);
  width *= kddbScaleOf(transform);
  rotation = transformedRotation(transform, rotation);
}

void KdDbMText::draw(KdDbGraphicsSink& sink) const {
  // The attachments count through a grid of three by three, row by row from the top left.
  const int cell = std::clamp(static_cast<int>(attachment), 1, 9) - 1;
  const double shareAcross = cell % 3 / 2.0, shareDown = cell / 3 / 2.0;

  auto lines = linesOf(*this);
  const double blockHeight = height * (1 + kLineSpacing * (lines.size() - 1.0));
  double baseline = blockHeight * shareDown - height;
  for (auto& line : lines) {
    const double advance = kddbTextAdvance(line);
    const KdGeVector3d offset{-advance * height * shareAcross, baseline};
    if (!line.empty()) sink.text({std::move(line), location + offset.rotated(rotation), height, 1, rotation, advance});
    baseline -= height * kLineSpacing;
  }
}
