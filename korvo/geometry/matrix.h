#pragma once

#include <optional>

#include "korvo/geometry/point.h"

// An affine transform, given by the images of the three unit vectors and of the origin. It starts as the identity.
struct KdGeMatrix3d {
  KdGeVector3d xAxis = kXAxis, yAxis = kYAxis, zAxis = kZAxis;
  KdGePoint3d origin;

  static KdGeMatrix3d translation(const KdGeVector3d& shift);
  static KdGeMatrix3d rotation(double angle, const KdGePoint3d& center = {});  // about the Z axis
  static KdGeMatrix3d scaling(const KdGeVector3d& factors);

  KdGeVector3d operator*(const KdGeVector3d& v) const { return xAxis * v.x + yAxis * v.y + zAxis * v.z; }
  KdGePoint3d operator*(const KdGePoint3d& p) const { return origin + *this * (p - KdGePoint3d{}); }
  // `first` is applied first.
  KdGeMatrix3d operator*(const KdGeMatrix3d& first) const;
  // The box around the transformed box.
  KdGeExtents operator*(const KdGeExtents& box) const;

  std::optional<KdGeMatrix3d> inverse() const;
  // What it does to the XY plane as seen from above, leaving z alone.
  KdGeMatrix3d inPlan() const { return {{xAxis.x, xAxis.y}, {yAxis.x, yAxis.y}, kZAxis, origin.inPlan()}; }
  bool mirrors() const { return xAxis.cross(yAxis).z < 0; }
  bool operator==(const KdGeMatrix3d&) const = default;
};
