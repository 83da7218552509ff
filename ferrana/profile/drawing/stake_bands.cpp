// The bands that list something by chainage: the hundreds themselves, the ground, and the construction methods.
#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/sheet_layout.h"
#include "ferrana/profile/drawing/stake_marks.h"

namespace {

constexpr double kKilometre = 1000;
constexpr double kTickLength = 1;  // paper millimetres

// SSK3 at a whole kilometre, else the digit of the hundreds.
std::string TickLabel(const std::string& prefix, double stake) {
  const double metres = std::fmod(stake, kKilometre);
  return metres == 0 ? prefix + FormatFixed(stake / kKilometre, 0) : FormatFixed(std::trunc(metres / kHundred), 0);
}

}  // namespace

// Of the right line, whichever line the band is named for. The ticks are counted in metres from its start, where whole
// hundreds are exact; on the sheet they are not at every scale. One hundred more follows the line's end, unless the
// body of a sheet at a larger vertical scale ends before it.
void CVerticalData::DrawStakeBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const Pen pen = sheet.BandPen();
  const double length = route.GetRightLength(), height = sheet.BodyTextHeight();
  if (length <= 0) return;

  const double last = length + std::min(kHundred, sheet.Paper(kBodyOverrun));
  for (const double metres : Graduation(0, last, kHundred)) {
    const KdGePoint3d top{sheet.config.originX + sheet.X(metres), band.Top()};
    const KdGePoint3d foot = top - kYAxis * sheet.Paper(kTickLength);
    pen.Line(foot, top);
    pen.Text(TickLabel(route.right.stakePrefix, route.right.startStake + metres), foot - kYAxis * height,
             {.height = height, .align = TextAlign::CenterTop, .widthFactor = kNarrowText});
  }
}

void CVerticalData::DrawGroundElevBand(const ProfileSheet& sheet, const BandPlace& band) const {
  if (groundPoints.empty()) return;
  const Pen pen = sheet.BandPen();
  const StakeAxis axis(*this, sheet, band.side);
  for (const CGroundLine& point : groundPoints)
    DrawUprightFigure(sheet, pen, band, axis.X(point.stake), FormatFixed(point.elevation, sheet.config.groundDecimals));
}

// A method owns its text, by which a double-click finds it.
void CVerticalData::DrawConstructionMethodBand(const ProfileSheet& sheet, const BandPlace& band) {
  if (constructionMethods.empty()) return;
  const Pen pen = sheet.BandPen().WithStyleHz();
  const StakeAxis axis(*this, sheet, band.side);
  const TextLayout layout{.height = sheet.BodyTextHeight(), .align = kMiddleOfText, .widthFactor = kNarrowText};
  for (CConstructionMethod& stretch : constructionMethods) {
    const double start = axis.X(stretch.stake), end = axis.X(stretch.endStake);
    for (const double x : {start, end}) pen.Line({x, band.bottom}, {x, band.Top()});
    if (const KdDbObjectId text = pen.Text(stretch.method, {(start + end) / 2, band.Middle()}, layout))
      stretch.drawnIds.push_back(text);
  }
}
