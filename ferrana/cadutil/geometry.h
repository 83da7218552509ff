// The plane geometry that design and drawing need beyond the host's. A curve entity gives its KdGeCurve by geometry().
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "korvo/database/object_id.h"
#include "korvo/geometry/curve.h"

// Straight lines, taken without end.

// Of the line through p along v with the line through a and b. None when they are parallel.
std::optional<KdGePoint3d> IntersectLines(const KdGePoint3d& p, const KdGeVector3d& v, const KdGePoint3d& a,
                                          const KdGePoint3d& b);
// The foot of q on the line through a and b. None when a and b coincide.
std::optional<KdGePoint3d> ProjectPointToLine(const KdGePoint3d& a, const KdGePoint3d& q, const KdGePoint3d& b);
// Of q from the line through a and b, or from a when the two coincide.
double DistancePointToLine(const KdGePoint3d& a, const KdGePoint3d& q, const KdGePoint3d& b);
// Whether g lies on the segment from a to b, and at neither of its ends.
bool IsPointBetween(const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& g);
// Whether the direction from o to p lies inside the angle a-o-b, its legs included.
bool IsInsideAngle(const KdGePoint3d& o, const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& p);

// Curves. Of several intersections the nearest is the result, and of equally near ones the first.

std::optional<KdGePoint3d> NearestPoint(std::span<const KdGePoint3d> points, const KdGePoint3d& reference);

struct CurveHit {
  KdGePoint3d point;
  bool offCurve;  // it lies on the curve's extension
};
// `entity` is always extended without end, `curve` only with `extendBoth`.
std::optional<CurveHit> IntersectEntityWithCurve(const KdGeCurve& entity, const KdGeCurve& curve,
                                                 const KdGePoint3d& reference, bool extendBoth);
std::optional<KdGePoint3d> IntersectRayWithEntity(const KdGeCurve& entity, const KdGePoint3d& start,
                                                  const KdGeVector3d& direction);

struct OffsetFromCurve {
  KdGePoint3d onCurve, point;
};
// The point at a distance along the curve, and the point `offset` beside it. None beyond the curve's ends.
std::optional<OffsetFromCurve> GetOffsetPointAtDist(const KdGeCurve& curve, double distance, double offset, Side side);

struct Projection {
  KdGePoint3d foot;  // the closest point of the polyline
  double distance;   // from the foot; beyond an end, from the tangent there
  Side side;         // Left for a point on the polyline
};
std::optional<Projection> ProjectPointToPolyline(const KdGePoint3d& point, const KdGeCurve& polyline);

enum class PlaceOnCurve { Inside, AtEnd };
// None off the curve.
std::optional<PlaceOnCurve> IsPointOnCurve(const KdGeCurve& curve, const KdGePoint3d& point);

// The vertices, and between them a point at every metre of each arc.
std::vector<KdGePoint3d> DensifyPolyline(const KdGeCurve& polyline);

// Of a lightweight polyline entity. For any other id it is the curve without vertices, on which no point lies.
KdGeCurve GetPolylineShape(KdDbObjectId polyline);

// Line entities, by their ids. An id that is no line's gives none, or false.

struct LineEnds {
  KdGePoint3d start, end;

  KdGeVector3d Direction() const { return end - start; }
};
std::optional<LineEnds> GetLineEndPoints(KdDbObjectId line);
bool AreLinesParallel(KdDbObjectId first, KdDbObjectId second);
// None unless they are parallel.
std::optional<double> GetParallelLineDistance(KdDbObjectId first, KdDbObjectId second);
