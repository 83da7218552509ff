#include "ferrana/elements/tools/offset_points.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/elements/place_at_foot.h"

namespace {

// Editors and files write the origin for a point that was never set.
bool HasOffsetPoint(const COffsetPoint& record) { return record.OffsetPoint().inPlan() != KdGePoint3d{}; }

double SignedOffset(const Projection& projection) {
  return projection.side == Side::Left && projection.distance > 0 ? -projection.distance : projection.distance;
}

}  // namespace

void PointsFromOffsets(const CPlaneRoute& route, std::vector<COffsetPoint>& records) {
  const LineChainage chainage = route.RightChainage();
  for (COffsetPoint& record : records) {
    const double distance = chainage.DistanceAtStake(record.stake, record.stakeMark != 0);
    const auto points = GetOffsetPointAtDist(chainage.CentreLine(), distance, record.Offset(), Side::Right);
    if (!points) continue;
    record.position = points->onCurve;
    record.SetOffset(points->point, record.Offset());
  }
}

void OffsetsFromPoints(const CPlaneRoute& route, std::vector<COffsetPoint>& records) {
  const LineChainage chainage = route.RightChainage();
  for (COffsetPoint& record : records) {
    const KdGePoint3d point = record.OffsetPoint();
    const auto projection =
        HasOffsetPoint(record) ? ProjectPointToPolyline(point, chainage.CentreLine()) : std::nullopt;
    if (!projection) continue;
    record.position = projection->foot;
    record.SetOffset(point, SignedOffset(*projection));
    PlaceAtFoot(chainage, point, record.stake, record.stakeMark);
  }
}
