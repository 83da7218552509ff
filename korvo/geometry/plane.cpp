/*
 * Finds a plane through three points and the place where a line pierces a plane, with
 * near-degenerate input giving none.
 */
#include "korvo/geometry/plane.h"

std::optional<KdGePlane> KdGePlane::through(const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& c) {
  const KdGeVector3d u = b - a, v = c - a;
  // Parallelism is reported as false for a zero vector, so coinciding points need their own tests.
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return std::nullopt;
  return KdGePlane{a, u.cross(v).normal()};
}

std::optional<KdGePoint3d> KdGePlane::intersectWith(const KdGePoint3d& point, const KdGeVector3d& direction) const {
  const KdGeVector3d along = direction.normal(), across = normal.normal();
  // With unit vectors this is the sine of the angle between line and plane; a zero direction gives
  // 0 and so none.
  const double approach = along.dot(across);
  if (std::abs(approach) <= KdGeContext::gTol.equalVector) return std::nullopt;
  return point + along * ((origin - point).dot(across) / approach);
}
