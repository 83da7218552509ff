#include "ferrana/elements/yard/track_curves.h"

#include "ferrana/cadutil/geometry.h"

namespace {

// A shorter arc cannot be staked out, and one without length would be drawn as a whole circle.
constexpr double kShortestArc = 1e-3;

// In [-π, π], positive to the left.
double TurnBetween(const KdGeVector3d& from, const KdGeVector3d& to) {
  return std::atan2(from.cross(to).z, from.dot(to));
}

bool IsUsable(const TrackArc& arc) {
  return arc.Length() >= kShortestArc && std::abs(arc.turn) < kPi - KdGeContext::gTol.equalVector;
}

// The arc from a track's end to where it has the direction `tangent`. None when that takes a turn to the other side
// than the radius tells, which is negative for a turn to the right.
std::optional<TrackArc> TangentArcAtLineEnd(const Heading& end, double radius, const KdGeVector3d& tangent) {
  const TrackArc arc{end, std::abs(radius), TurnBetween(end.direction, tangent)};
  return arc.turn * radius > 0 && IsUsable(arc) ? std::optional(arc) : std::nullopt;
}

// The radii r1 and r2 are negative for a turn to the right. With t along the straight of length s, the centres differ
// by s·t + (r2 - r1)·left(t), which gives s and t for outer and inner tangents alike.
std::optional<ArcStraightArc> JoinByCommonTangent(const Heading& from, const Heading& to, double r1, double r2) {
  const KdGeVector3d centres = (to.point - from.point) + to.direction.left() * r2 - from.direction.left() * r1;
  const double across = r2 - r1, straightSquared = centres.dot(centres) - across * across;
  if (straightSquared < 0) return std::nullopt;

  const double straight = std::sqrt(straightSquared);
  const KdGeVector3d tangent = centres.normal().rotated(-std::atan2(across, straight));
  const auto first = TangentArcAtLineEnd(from, r1, tangent);
  const auto second = first ? TangentArcAtLineEnd(first->End().Advanced(straight), r2, to.direction) : std::nullopt;
  if (!second) return std::nullopt;
  return ArcStraightArc{*first, straight, *second};
}

}  // namespace

KdGePoint3d TrackArc::Center() const { return start.point + start.direction.left() * std::copysign(radius, turn); }

Heading TrackArc::End() const {
  const double chord = 2 * radius * std::sin(std::abs(turn) / 2);
  return {start.Turned(turn / 2).Advanced(chord).point, start.direction.rotated(turn)};
}

std::optional<TrackArc> RoundCorner(const Heading& from, const Heading& to, double radius) {
  // From a local origin: at survey coordinates, a point one metre further on is too coarse to give a direction.
  const KdGePoint3d origin, target = origin + (to.point - from.point);
  const auto corner = IntersectLines(target, to.direction, origin, origin + from.direction);
  if (!corner) return std::nullopt;

  const double turn = TurnBetween(from.direction, to.direction);
  const double tangentLength = radius * std::tan(std::abs(turn) / 2);
  const TrackArc arc{from.Advanced(from.direction.dot(*corner - origin) - tangentLength), radius, turn};
  return IsUsable(arc) ? std::optional(arc) : std::nullopt;
}

// The turn θ solves (R1 + R2)·(1 - cos θ) + s·sin θ = |offset|.
std::optional<ArcStraightArc> ShiftSideways(const Heading& from, double offset, double radius1, double straight,
                                            double radius2) {
  const double radii = radius1 + radius2, centres = std::hypot(radii, straight);
  if (std::abs(offset) > radii + centres) return std::nullopt;

  const double turn = std::acos((radii - std::abs(offset)) / centres) - std::asin(straight / centres);
  const TrackArc first{from, radius1, std::copysign(turn, offset)};
  const TrackArc second{first.End().Advanced(straight), radius2, -first.turn};
  if (!IsUsable(first) || !IsUsable(second)) return std::nullopt;
  return ArcStraightArc{first, straight, second};
}

std::optional<ArcStraightArc> JoinHeadings(const Heading& from, const Heading& to, double radius1, double radius2) {
  std::optional<ArcStraightArc> shortest;
  for (const double r1 : {radius1, -radius1})
    for (const double r2 : {radius2, -radius2})
      if (const auto way = JoinByCommonTangent(from, to, r1, r2))
        if (!shortest || way->Length() < shortest->Length()) shortest = way;
  return shortest;
}
