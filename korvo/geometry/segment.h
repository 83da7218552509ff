// One straight or circular segment of a curve; private to this folder.
//
// A segment is held as start, tangent and curvature, never as centre and radius: the centre of a flat arc lies so
// far away that its rounding error would exceed the tolerance. A place on it is its distance from the start.
#pragma once

#include <limits>
#include <optional>

#include "korvo/geometry/curve.h"

namespace geometry {

inline constexpr double kEqualPoint = KdGeContext::gTol.equalPoint;

// The place on a segment or curve that is nearest to some point.
struct Foot {
  double distance = 0;
  double gapSquared = std::numeric_limits<double>::infinity();

  bool isWithin(double reach) const { return gapSquared <= reach * reach; }
};

struct Segment {
  KdGePoint3d start, end;
  KdGeVector3d tangent = kXAxis;  // at the start
  double curvature = 0;           // 1 / radius, positive when turning left
  double length = 0;
  double from = 0, to = length;  // the distances that belong to it; wider than its length when prolonged

  // None for a segment of no length, and for one with a number that is not finite.
  static std::optional<Segment> between(const KdGeVertex& from, const KdGePoint3d& to);
  Segment prolonged(bool backwards, bool forwards) const;

  bool isStraight() const { return curvature == 0; }
  double sweep() const { return curvature * length; }
  // No point is further than this from the chord.
  double sagitta() const;
  // Between the arc and its chord, positive when turning left.
  double bulgeArea() const;
  KdGeExtents extents() const;

  KdGePoint3d pointAt(double distance) const;
  KdGeVector3d tangentAt(double distance) const;
  double bulgeBetween(double fromDistance, double toDistance) const;
  Foot footOf(const KdGePoint3d& point) const;
};

// The points where the whole lines or circles of two segments cross, and where they would touch if they are close
// enough. The caller checks each against both segments.
struct Candidates {
  std::optional<KdGePoint3d> touch, crossings[2];
};
Candidates candidatesOf(const Segment& a, const Segment& b);

// How near two points must be to count as one on a curve this long: a probe line of 1e10 m rounds more coarsely than
// the usual tolerance.
inline double toleranceFor(double length) { return kEqualPoint + 4 * std::numeric_limits<double>::epsilon() * length; }

}  // namespace geometry
