// What a transform does to the lengths, angles and vertices of an entity.
#pragma once

#include "korvo/geometry/curve.h"
#include "korvo/geometry/matrix.h"

inline double kddbScaleOf(const KdGeMatrix3d& transform) { return transform.xAxis.length(); }

// A mere shift leaves the number exactly as it is.
inline double kddbTransformedAngle(const KdGeMatrix3d& transform, double angle) {
  if (transform.xAxis == kXAxis && transform.yAxis == kYAxis) return angle;
  return (transform * KdGeVector3d::polar(angle)).angleOnPlane();
}

inline void kddbTransformVertex(const KdGeMatrix3d& transform, KdGeVertex& vertex) {
  vertex.point = transform * vertex.point;
  if (transform.mirrors()) vertex.bulge = -vertex.bulge;
}
