/*
 * Answers questions of plane geometry on bare points, on curves, and on line and polyline entities
 * opened by their ids. The functions for straight lines build on one another: the distance from a
 * line is measured to the projected foot, and both the test for a point on a segment and the
 * spacing of parallel lines use that distance. The functions for curves take intersections,
 * tangents and closest points from KdGeCurve, and NearestPoint chooses among several hits. The
 * functions for ids read the entity's shape first and then work on plain values.
 */
#include "ferrana/cadutil/geometry.h"

#include <algorithm>

#include "korvo/database/curves.h"

namespace {

bool IsEndOf(const KdGeCurve& curve, const KdGePoint3d& point) {
  return point.isEqualTo(curve.startPoint()) || point.isEqualTo(curve.endPoint());
}

// At a corner it halves the angle between the two segments, so that it tells the sides apart however sharp that is.
std::optional<KdGeVector3d> MeanTangentAt(const KdGeCurve& curve, const KdGePoint3d& point) {
  constexpr double kReach = 1e-5;
  const auto distance = curve.distAtPoint(point);
  if (!distance) return std::nullopt;
  const auto before = curve.firstDerivAtDist(*distance - kReach), after = curve.firstDerivAtDist(*distance + kReach);
  if (!before || !after) return std::nullopt;
  // The sum points halfway between two tangents of equal length: (1, 0) and (0, 1) give (1, 1),
  // which normalises to about (0.707, 0.707).
  return (*before + *after).normal();
}

void AppendArcSamples(std::vector<KdGePoint3d>& points, const KdGeArc& arc) {
  constexpr double kStep = 1;
  constexpr double kMaxSamples = 100'000;  // a longer arc is a fault in the data, and is sampled more coarsely
  const double length = arc.radius * std::abs(arc.sweep);
  // An arc of 250 keeps the step of 1; one of 1,000,000 gets a step of 10, which bounds the number
  // of points.
  const double step = std::max(kStep, length / kMaxSamples);
  // Starts one step in and stops short of the end, because DensifyPolyline adds the vertices at
  // both ends itself. An arc of length 3 gets points at 1 and 2. The tolerance keeps rounding from
  // adding a point that nearly repeats the end vertex.
  for (double along = step; along < length - KdGeContext::gTol.equalPoint; along += step)
    points.push_back(arc.pointAtAngle(arc.startAngle + arc.sweep * along / length));
}

}  // namespace

std::optional<KdGePoint3d> IntersectLines(const KdGePoint3d& p, const KdGeVector3d& v, const KdGePoint3d& a,
                                          const KdGePoint3d& b) {
  const KdGeVector3d w = b - a;
  // Solves p + t·v = a + s·w for t by crossing both sides with w, which removes s. With p = (0,
  // 0), v = (1, 0), a = (3, -1) and b = (3, 1), w is (0, 2), the crossing is 2, and t = 6 / 2 = 3
  // gives (3, 0). The length of v cancels out, so it need not be a unit vector.
  const double crossing = v.cross(w).z;
  // The test for zero guards the division below, also when a and b coincide or v has no length.
  if (crossing == 0 || v.isParallelTo(w)) return std::nullopt;
  return p + v * ((a - p).cross(w).z / crossing);
}

std::optional<KdGePoint3d> ProjectPointToLine(const KdGePoint3d& a, const KdGePoint3d& q, const KdGePoint3d& b) {
  if (a.isEqualTo(b)) return std::nullopt;
  const KdGeVector3d along = (b - a).normal();
  // The dot product with the unit vector is a signed length, so the foot may lie before a or past
  // b.
  return a + along * along.dot(q - a);
}

// The measured point is the middle argument, here as in ProjectPointToLine; swapping it with b
// compiles and gives another distance.
double DistancePointToLine(const KdGePoint3d& a, const KdGePoint3d& q, const KdGePoint3d& b) {
  return q.distanceTo(ProjectPointToLine(a, q, b).value_or(a));
}

// The dot product is negative where g lies between the ends. With a at 0 and b at 10 on an axis, g
// at 4 gives 4 · -6 = -24, but g at 12 gives 12 · 2 = 24. The distance from the line is tested as
// well, since points beside the segment also give a negative product.
bool IsPointBetween(const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& g) {
  // By distance, not by angle: close to an end, the rounding of survey coordinates is a large angle.
  return !g.isEqualTo(a) && !g.isEqualTo(b) && (g - a).dot(g - b) < 0 &&
         DistancePointToLine(a, g, b) <= KdGeContext::gTol.equalPoint;
}

bool IsInsideAngle(const KdGePoint3d& o, const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& p) {
  // Inside the angle the two parts add up to the whole; outside they exceed it. With legs at 0°
  // and 60°, a direction of 20° gives 20 + 40 = 60, while one of 80° gives 80 + 20 = 100.
  const double whole = (a - o).angleTo(b - o), parts = (p - o).angleTo(a - o) + (p - o).angleTo(b - o);
  return std::abs(parts - whole) <= KdGeContext::gTol.equalVector;
}

std::optional<KdGePoint3d> NearestPoint(std::span<const KdGePoint3d> points, const KdGePoint3d& reference) {
  // std::ranges::min must not be given an empty range.
  if (points.empty()) return std::nullopt;
  return std::ranges::min(points, {}, [&](const KdGePoint3d& point) { return point.distanceTo(reference); });
}

std::optional<CurveHit> IntersectEntityWithCurve(const KdGeCurve& entity, const KdGeCurve& curve,
                                                 const KdGePoint3d& reference, bool extendBoth) {
  const auto point =
      NearestPoint(entity.intersectWith(curve, extendBoth ? KdGeExtend::Both : KdGeExtend::This), reference);
  if (!point) return std::nullopt;
  // A curve has no derivative at a point that is not on it, so a missing one marks a hit on the
  // extension. IsPointOnCurve relies on the same.
  return CurveHit{.point = *point, .offCurve = !curve.firstDerivAt(*point)};
}

std::optional<KdGePoint3d> IntersectRayWithEntity(const KdGeCurve& entity, const KdGePoint3d& start,
                                                  const KdGeVector3d& direction) {
  if (entity.isEmpty()) return std::nullopt;
  // A segment that reaches every point of the entity stands for the ray. Unlike its box, its length is known at once.
  const double reach = start.distanceTo(entity.startPoint()) + entity.length();
  // If the entity begins 30 from the start and is 50 long, a segment of 80 reaches all of it.
  // Taking the hit nearest to the start gives what the ray meets first.
  return NearestPoint(KdGeCurve::line(start, start + direction.normal() * reach).intersectWith(entity), start);
}

std::optional<OffsetFromCurve> GetOffsetPointAtDist(const KdGeCurve& curve, double distance, double offset, Side side) {
  const auto point = curve.pointAtDist(distance);
  const auto tangent = curve.firstDerivAtDist(distance);
  if (!point || !tangent) return std::nullopt;
  // A negative offset puts the point on the opposite side.
  return OffsetFromCurve{.onCurve = *point, .point = *point + SideNormal(*tangent, side) * offset};
}

std::optional<Projection> ProjectPointToPolyline(const KdGePoint3d& point, const KdGeCurve& polyline) {
  const auto foot = polyline.closestPointTo(point);
  const auto tangent = foot ? MeanTangentAt(polyline, *foot) : std::nullopt;
  if (!tangent) return std::nullopt;

  const KdGeVector3d offset = point.inPlan() - *foot;
  // A point on the polyline has no offset whose direction could tell the side, so it is settled
  // here.
  if (offset.isZeroLength()) return Projection{.foot = *foot, .distance = 0, .side = Side::Left};
  // The tangent has unit length, so this is the signed distance from the tangent's line, positive
  // to the left. For a tangent (1, 0) and an offset (3, 4) it is 4, which is the distance given at
  // an end, while the offset itself is 5 long. Elsewhere the full length counts, because at a
  // corner the mean tangent need not be square to the offset.
  const double leftwards = tangent->cross(offset).z;
  return Projection{.foot = *foot,
                    .distance = IsEndOf(polyline, *foot) ? std::abs(leftwards) : offset.length(),
                    .side = leftwards < 0 ? Side::Right : Side::Left};
}

std::optional<PlaceOnCurve> IsPointOnCurve(const KdGeCurve& curve, const KdGePoint3d& point) {
  if (curve.vertices().empty()) return std::nullopt;
  // The ends are tested first, since an end also lies on the curve and could otherwise count as
  // Inside.
  if (IsEndOf(curve, point)) return PlaceOnCurve::AtEnd;
  if (curve.firstDerivAt(point)) return PlaceOnCurve::Inside;
  return std::nullopt;
}

std::vector<KdGePoint3d> DensifyPolyline(const KdGeCurve& polyline) {
  const std::vector<KdGeVertex>& vertices = polyline.vertices();
  std::vector<KdGePoint3d> points;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    points.push_back(vertices[i].point);
    if (i + 1 == vertices.size()) break;
    // A straight segment yields no arc and adds nothing between its vertices.
    if (const auto arc = KdGeArc::ofSegment(vertices[i], vertices[i + 1].point)) AppendArcSamples(points, *arc);
  }
  return points;
}

KdGeCurve GetPolylineShape(KdDbObjectId polyline) {
  const KdDbPtr<const KdDbPolyline> entity(polyline);
  return entity ? entity->shape : KdGeCurve();
}

std::optional<LineEnds> GetLineEndPoints(KdDbObjectId line) {
  const KdDbPtr<const KdDbLine> opened{line};
  if (!opened) return std::nullopt;
  return LineEnds{opened->start, opened->end};
}

bool AreLinesParallel(KdDbObjectId first, KdDbObjectId second) {
  // Asks for the distance, so that both functions agree on what counts as parallel.
  return GetParallelLineDistance(first, second).has_value();
}

std::optional<double> GetParallelLineDistance(KdDbObjectId first, KdDbObjectId second) {
  const auto a = GetLineEndPoints(first), b = GetLineEndPoints(second);
  if (!a || !b || !a->Direction().isParallelTo(b->Direction())) return std::nullopt;
  // The second line is taken without end, so lines at y = 0 and y = 3 are 3 apart however far they
  // are shifted along x.
  return DistancePointToLine(b->start, a->start, b->end);
}
