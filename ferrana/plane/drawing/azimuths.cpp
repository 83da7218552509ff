/*
 * Labels the straights of both lines of a route with their azimuths, and draws single arrowheads
 * with an azimuth beside them. DrawAzimuths goes along the right line at the distances that
 * LabelDistances gives, writes one or two texts at each, and gathers the left straights found
 * opposite. A second pass over the left line then labels those that were not gathered. The texts
 * all go through WriteAzimuth, so mark, height and rotation agree. The route's texts belong to
 * azimuthIds, which is cleared before new ones are drawn.
 */
#include "ferrana/plane/drawing/azimuths.h"

#include <algorithm>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/plane/drawing/straights.h"

namespace {

constexpr Layer kAzimuthLayer{"全线方位角", KdColor::Cyan};
constexpr Layer kDirectionLayer{"直线段方位角", KdColor::ByBlock};

constexpr StraightLabelling kAzimuthLabelling{.longStraight = 500, .inset = 150};
constexpr double kUnfacedTextOffset = 2.5;  // metres, at any scale

constexpr double kArrowLength = 2.5;  // in digit heights
// Turned by this to either side of the direction, a stroke from the tip runs backwards, 30° off
// the reversed direction.
constexpr double kArrowAngle = 150 * kPi / 180;

void WriteAzimuth(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& at, const KdGeVector3d& direction,
                  TextAlign align = TextAlign::Centered) {
  pen.Text(config.azimuthMark + FormatAzimuth(direction), at,
           {.height = config.GetDigitHeight(), .align = align, .rotation = direction.angleOnPlane()});
}

// Between the lines: one text where they are parallel, else one for each. Gives the left straight that faces the place.
std::optional<KdDbObjectId> DrawSegmentAzimuths(const Pen& pen, const CPlaneRoute& route, const Alignment& rightShape,
                                                const CPlaneConfig& config, double distance) {
  const KdGeCurve &right = route.right.centreLine, &left = route.left.centreLine;
  const auto point = right.pointAtDist(distance);
  const auto direction = right.firstDerivAtDist(distance);
  if (!point || !direction) return std::nullopt;

  const auto foot = GetFootOnOtherLine(*point, rightShape, left);
  const auto leftDirection = foot ? left.firstDerivAt(*foot) : std::nullopt;
  const auto leftStraight = leftDirection ? route.left.FindSegmentAtPos(*foot) : std::nullopt;
  // leftDirection exists only where foot does, so this test also covers the use of *foot below.
  // Without a foot, the right azimuth alone is written.
  if (leftDirection && direction->isParallelTo(*leftDirection)) {
    WriteAzimuth(pen, config, kdgeMidPoint(*point, *foot), *direction);
  } else {
    const double height = config.GetDigitHeight();
    WriteAzimuth(pen, config, *point + direction->left() * height, *direction);
    if (leftStraight) WriteAzimuth(pen, config, *foot + leftDirection->right() * height, *leftDirection);
  }
  return leftStraight;
}

void DrawUnfacedAzimuths(const Pen& pen, const CPlaneLine& left, const CPlaneConfig& config,
                         const KdDbObjectIdArray& faced) {
  for (std::size_t i = 1; i < left.nodes.size(); ++i) {
    const KdGePoint3d &start = left.nodes[i - 1].curve.hz, &end = left.nodes[i].curve.zh;
    const KdGeVector3d direction = end - start;
    // Where two curves meet directly the straight has no length and so no azimuth. The search
    // compares ids, so the straights must already be drawn and their outgoingId set.
    if (direction.isZeroLength() || std::ranges::find(faced, left.nodes[i - 1].outgoingId) != faced.end()) continue;
    WriteAzimuth(pen, config, kdgeMidPoint(start, end) + SideNormal(direction, Side::Right) * kUnfacedTextOffset,
                 direction, TextAlign::CenterTop);
  }
}

}  // namespace

std::string FormatAzimuth(const KdGeVector3d& direction) {
  constexpr double kHalfSecond = kPi / 180 / 3600 / 2;
  // Turning counter-clockwise from the direction to north gives the clockwise angle from north:
  // due east gives 90°. At 359°59′59.6″ less than half a second is missing to the full circle, so
  // 0 is formatted; 359°59′59.4″ is kept.
  const double azimuth = direction.angleTo(kYAxis, kZAxis);
  return FormatAngleDms(azimuth < kTwoPi - kHalfSecond ? azimuth : 0, 0);
}

void CPlaneRoute::DrawAzimuths(const CPlaneConfig& config) {
  // Erasing comes before the test, so that switching the azimuths off also removes the old ones.
  EraseEntities(azimuthIds);
  if (!showAzimuths || right.nodes.size() < 2 || left.nodes.size() < 2) return;

  const Pen pen = Pen(azimuthIds).On(kAzimuthLayer);
  const Alignment rightShape(right);
  KdDbObjectIdArray faced;
  for (const double distance : LabelDistances(right, kAzimuthLabelling))
    if (const auto leftStraight = DrawSegmentAzimuths(pen, *this, rightShape, config, distance))
      faced.push_back(*leftStraight);
  DrawUnfacedAzimuths(pen, left, config, faced);
}

void DrawDirectionMark(const CPlaneConfig& config, const KdGePoint3d& point, const KdGeVector3d& direction) {
  const Pen pen = Pen().On(kDirectionLayer);
  const KdGeVector3d ahead = direction.normal() * (kArrowLength * config.GetDigitHeight());
  pen.Line(point, point + ahead.rotated(kArrowAngle));
  pen.Line(point, point + ahead.rotated(-kArrowAngle));
  WriteAzimuth(pen, config, point + ahead.right(), direction, TextAlign::CenterTop);
}
