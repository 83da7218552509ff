/*
 * Converts records both ways between chainage with offset and a point in plan, measured from the
 * route's right line. Records that cannot be converted are skipped unchanged.
 */
#include "ferrana/elements/tools/offset_points.h"

#include "ferrana/elements/place_at_foot.h"

namespace {

// Editors and files write the origin for a point that was never set.
bool HasOffsetPoint(const COffsetPoint& record) { return record.OffsetPoint().inPlan() != KdGePoint3d{}; }

// Offsets are negative on the left: 5 to the left gives -5, while zero stays zero.
double SignedOffset(const AlignmentFoot& foot) {
  return foot.side == Side::Left && foot.offset > 0 ? -foot.offset : foot.offset;
}

}  // namespace

void PointsFromOffsets(const CPlaneRoute& route, std::vector<COffsetPoint>& records) {
  const LineChainage chainage = route.RightChainage();
  for (COffsetPoint& record : records) {
    // Where a chainage occurs twice, stakeMark selects which of the two places is meant.
    const double distance = chainage.DistanceAtStake(record.stake, record.stakeMark != 0);
    const auto frame = chainage.Shape().FrameAt(distance);
    if (!frame) continue;
    record.position = frame->point;
    record.SetOffset(frame->Beside(record.Offset(), Side::Right), record.Offset());
  }
}

void OffsetsFromPoints(const CPlaneRoute& route, std::vector<COffsetPoint>& records) {
  const LineChainage chainage = route.RightChainage();
  for (COffsetPoint& record : records) {
    const KdGePoint3d point = record.OffsetPoint();
    const auto foot = HasOffsetPoint(record) ? chainage.Shape().FootOf(point) : std::nullopt;
    if (!foot) continue;
    record.position = foot->frame.point;
    record.SetOffset(point, SignedOffset(*foot));
    // The chainage must follow the foot too, or converting back would start from the old place.
    PlaceAtFoot(chainage, point, record.stake, record.stakeMark);
  }
}
