#include "korvo/geometry/point.h"

double kdgeNormalizeAngle(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0) angle += kTwoPi;
  // A tiny negative angle rounds up to a whole turn.
  return angle < kTwoPi ? angle : 0;
}

KdGeVector3d KdGeVector3d::normal() const {
  const double size = length();
  return size > 0 ? *this / size : *this;
}

KdGeVector3d KdGeVector3d::rotated(double angle) const {
  const double c = std::cos(angle), s = std::sin(angle);
  return {x * c - y * s, x * s + y * c, z};
}

double KdGeVector3d::angleOnPlane() const { return kdgeNormalizeAngle(std::atan2(y, x)); }

// atan2 keeps its precision near 0 and π, where acos of the dot product loses half its digits.
double KdGeVector3d::angleTo(const KdGeVector3d& v) const { return std::atan2(cross(v).length(), dot(v)); }

double KdGeVector3d::angleTo(const KdGeVector3d& v, const KdGeVector3d& axis) const {
  const double angle = angleTo(v);
  return cross(v).dot(axis) < 0 ? kdgeNormalizeAngle(-angle) : angle;
}

bool KdGeVector3d::isParallelTo(const KdGeVector3d& v, const KdGeTol& tol) const {
  return !isZeroLength() && !v.isZeroLength() && normal().cross(v.normal()).length() <= tol.equalVector;
}

bool KdGeVector3d::isCodirectionalTo(const KdGeVector3d& v, const KdGeTol& tol) const {
  return isParallelTo(v, tol) && dot(v) > 0;
}
