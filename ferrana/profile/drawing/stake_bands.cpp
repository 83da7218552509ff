// The bands that list something by chainage: the hundreds themselves, the ground, and the construction methods.
#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/sheet_layout.h"
#include "ferrana/profile/drawing/stake_marks.h"

namespace {

constexpr double kTickLength = 1;  // paper millimetres

}  // namespace

// At the whole hundreds of the band's line, behind its broken chains too, from its start to one hundred beyond its end,
// unless the body of a sheet at a larger vertical scale ends before that. The kilometres are named with the right
// line's prefix, as in the plan.
void CVerticalData::DrawStakeBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const Pen pen = sheet.BandPen();
  const LineChainage chainage = ChainageOf(band.side);
  const double length = chainage.CentreLine().length(), height = sheet.BodyTextHeight();
  if (length <= 0) return;

  for (const LineChainage::Hundred& hundred :
       chainage.WholeHundreds(0, length + std::min(kHundred, sheet.Paper(kBodyOverrun)))) {
    const KdGePoint3d top{sheet.config.originX + sheet.X(hundred.distance), band.Top()};
    const KdGePoint3d foot = top - kYAxis * sheet.Paper(kTickLength);
    pen.Line(foot, top);
    pen.Text(hundred.Label(route.right.stakePrefix), foot - kYAxis * height,
             {.height = height, .align = TextAlign::CenterTop, .widthFactor = kNarrowText});
  }
}

void CVerticalData::DrawGroundElevBand(const ProfileSheet& sheet, const BandPlace& band) const {
  if (groundPoints.empty()) return;
  const Pen pen = sheet.BandPen();
  const StakeAxis axis(*this, sheet, band.side);
  for (const CGroundLine& point : groundPoints)
    DrawUprightFigure(sheet, pen, band, axis.X(point), FormatFixed(point.elevation, sheet.config.groundDecimals));
}

// A method owns its text, by which a double-click finds it.
void CVerticalData::DrawConstructionMethodBand(const ProfileSheet& sheet, const BandPlace& band) {
  if (constructionMethods.empty()) return;
  const Pen pen = sheet.BandPen().WithStyleHz();
  const StakeAxis axis(*this, sheet, band.side);
  const TextLayout layout{.height = sheet.BodyTextHeight(), .align = kMiddleOfText, .widthFactor = kNarrowText};
  for (CConstructionMethod& stretch : constructionMethods) {
    const double start = axis.X(stretch), end = axis.X(stretch.endStake, stretch.stakeMark != 0);
    for (const double x : {start, end}) pen.Line({x, band.bottom}, {x, band.Top()});
    if (const KdDbObjectId text = pen.Text(stretch.method, {(start + end) / 2, band.Middle()}, layout))
      stretch.drawnIds.push_back(text);
  }
}
