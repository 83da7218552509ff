// The spacing of the two lines, dimensioned along every straight of the right line.
#include "ferrana/cadutil/number_text.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/layers.h"
#include "ferrana/plane/drawing/straights.h"

namespace {

constexpr StraightLabelling kSpacingLabelling{.longStraight = 100, .inset = 35};
constexpr int kSpacingDecimals = 2;

constexpr double kTickLength = 3;               // paper millimetres
constexpr double kTickAngle = -64 * kPi / 180;  // from the direction of the right line

// A leader and a tick outside either line, and the text beside the right line's leader.
void DrawLineSpacingLabels(const Pen& pen, const CPlaneRoute& route, const Alignment& right, const CPlaneConfig& config,
                           double distance) {
  const auto point = route.right.centreLine.pointAtDist(distance);
  const auto direction = route.right.centreLine.firstDerivAtDist(distance);
  if (!point || !direction) return;
  const auto foot = GetFootOnOtherLine(*point, right, route.left.centreLine);
  if (!foot || !route.left.FindSegmentAtPos(*foot)) return;

  const KdGeVector3d leader = direction->right() * config.GetSpacingLabelLength();
  const KdGeVector3d tick = direction->rotated(kTickAngle) * (kTickLength * config.ScaleFactor());
  pen.Line(*point, *point + leader);
  pen.Line(*point, *point + tick);
  pen.Line(*foot, *foot - leader / 2);
  pen.Line(*foot, *foot - tick);

  const double height = config.GetDigitHeight();
  pen.Text(FormatFixed(point->distanceTo(*foot), kSpacingDecimals) + "m",
           *point + (direction->right() - *direction) * height, OutwardLayout(*direction, Side::Right, height));
}

}  // namespace

void CPlaneRoute::DrawLineSpacing(const CPlaneConfig& config) {
  if (!HasLeftLine()) return;
  const Pen pen = Pen(drawnIds).On(kLineSpacingLayer);
  const Alignment shape(right);
  for (const double distance : LabelDistances(right, kSpacingLabelling))
    DrawLineSpacingLabels(pen, *this, shape, config, distance);
}
