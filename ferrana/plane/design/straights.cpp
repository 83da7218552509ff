/*
 * Works out new places for points by intersecting legs, and leaves the line itself unchanged. A
 * moved inner point slides along its outer leg, so the straights beyond keep their direction.
 */
#include "ferrana/plane/design/straights.h"

namespace {

// From point to point, whatever curves they have.
LineEnds Leg(const CPlaneLine& line, std::size_t from, std::size_t to) {
  return {line.nodes[from].position, line.nodes[to].position};
}

std::optional<KdGePoint3d> Meet(const LineEnds& a, const LineEnds& b) {
  return IntersectLines(a.start, a.Direction(), b.start, b.end);
}

LineEnds Shifted(const LineEnds& line, const KdGeVector3d& shift) { return {line.start + shift, line.end + shift}; }

// The parallel to `base` that lies on the side of the straight and runs in its direction.
LineEnds ParallelFor(const LineEnds& straight, const KdGePoint3d& middle, const LineEnds& base, double spacing) {
  LineEnds along{base.start.inPlan(), base.end.inPlan()};
  // Turned to run with the straight, so that the end of the base is the one beside the straight's
  // far end.
  if (along.Direction().dot(straight.Direction()) < 0) std::swap(along.start, along.end);
  const KdGeVector3d left = SideNormal(along.Direction(), Side::Left);
  // A middle that lies on the base itself counts as left. With a spacing of 5, a middle to the
  // right gives a shift of -5 along the left normal.
  const bool isOnTheRight = left.dot(middle - along.start) < -KdGeContext::gTol.equalPoint;
  return Shifted(along, left * (isOnTheRight ? -spacing : spacing));
}

}  // namespace

std::optional<KdGePoint3d> MeetingOfLegs(const CPlaneLine& line, std::size_t front) {
  return Meet(Leg(line, front - 1, front), Leg(line, front + 1, front + 2));
}

std::optional<LineEnds> ShiftStraight(const CPlaneLine& line, std::size_t front, const KdGeVector3d& towards,
                                      double distance) {
  const LineEnds straight = Leg(line, front, front + 1);
  // The angle runs counter-clockwise from `towards` to the straight. For a straight running east
  // and `towards` pointing south it is 90°, which means the right side.
  const Side side = towards.angleTo(straight.Direction(), kZAxis) < kPi ? Side::Right : Side::Left;
  const LineEnds shifted = Shifted(straight, SideNormal(straight.Direction(), side) * distance);
  const auto start = Meet(Leg(line, front - 1, front), shifted), end = Meet(Leg(line, front + 1, front + 2), shifted);
  if (!start || !end) return std::nullopt;
  return LineEnds{*start, *end};
}

std::optional<KdGePoint3d> TurnStraight(const CPlaneLine& line, std::size_t pivot, std::size_t moved, double angle) {
  // The far leg lies beyond the moved point: pivot 4 and moved 5 use points 5 and 6, pivot 5 and
  // moved 4 use 4 and 3.
  const LineEnds straight = Leg(line, pivot, moved), farLeg = Leg(line, moved, moved > pivot ? moved + 1 : moved - 1);
  return IntersectLines(straight.start, straight.Direction().rotated(angle), farLeg.start, farLeg.end);
}

std::optional<LineEnds> SpaceStraight(const CPlaneLine& line, std::size_t front, const LineEnds& base, double spacing) {
  const std::size_t back = front + 1;
  const LineEnds old = Leg(line, front, back);
  // The middle of the straight between the curves, which unequal curves shift away from the middle
  // of the two points.
  const KdGePoint3d middle = kdgeMidPoint(line.nodes[front].curve.hz, line.nodes[back].curve.zh);
  const LineEnds parallel = ParallelFor(old, middle, base, spacing);

  const KdGeVector3d along = parallel.Direction().normal();
  // The foot of the perpendicular from the point to the parallel.
  const auto across = [&](const KdGePoint3d& point) {
    return parallel.start + along * along.dot(point - parallel.start);
  };
  const KdGePoint3d start =
      line.IsInnerNode(front) ? Meet(parallel, Leg(line, front - 1, front)).value_or(old.start) : across(old.start);
  const auto isAhead = [&](const KdGePoint3d& point) {
    return along.dot(point - start) > KdGeContext::gTol.equalPoint;
  };

  // A base that ends before the straight begins has no end to offer.
  const KdGePoint3d lineEnd = isAhead(parallel.end) ? parallel.end : across(old.end);
  const KdGePoint3d end =
      line.IsInnerNode(back) ? Meet(parallel, Leg(line, back, back + 1)).value_or(old.end) : lineEnd;
  // With the start at 100 along the parallel, an end at 100 or 80 gives nothing.
  if (!isAhead(end)) return std::nullopt;
  return LineEnds{start, end};
}
