#pragma once

#include <optional>

#include "korvo/geometry/point.h"

struct KdGePlane {
  KdGePoint3d origin;
  KdGeVector3d normal = kZAxis;

  // None when the three lie on one line.
  static std::optional<KdGePlane> through(const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& c);

  // Where the unbounded line through `point` meets the plane; none when they are parallel.
  std::optional<KdGePoint3d> intersectWith(const KdGePoint3d& point, const KdGeVector3d& direction) const;
};
