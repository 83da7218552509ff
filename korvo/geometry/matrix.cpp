/*
 * Builds, combines and inverts affine transforms, all in terms of where the unit vectors and the
 * origin land. The inverse is itself a product: the shift back, then the inverted linear part.
 */
#include "korvo/geometry/matrix.h"

KdGeMatrix3d KdGeMatrix3d::translation(const KdGeVector3d& shift) { return {.origin = KdGePoint3d{} + shift}; }

KdGeMatrix3d KdGeMatrix3d::rotation(double angle, const KdGePoint3d& center) {
  const KdGeVector3d xAxis = KdGeVector3d::polar(angle);
  // The origin moves so that the centre stays put: a quarter turn about (10, 0) gives the origin
  // (10, -10), and adding the turned centre (0, 10) leads back to (10, 0).
  return {.xAxis = xAxis, .yAxis = xAxis.left(), .origin = center - (center - KdGePoint3d{}).rotated(angle)};
}

KdGeMatrix3d KdGeMatrix3d::scaling(const KdGeVector3d& factors) {
  return {kXAxis * factors.x, kYAxis * factors.y, kZAxis * factors.z};
}

KdGeMatrix3d KdGeMatrix3d::operator*(const KdGeMatrix3d& first) const {
  return {*this * first.xAxis, *this * first.yAxis, *this * first.zAxis, *this * first.origin};
}

KdGeExtents KdGeMatrix3d::operator*(const KdGeExtents& box) const {
  KdGeExtents result;
  // An empty box has infinite corners, which would become NaN when multiplied by zero.
  if (box.isEmpty()) return result;
  for (const double x : {box.minX, box.maxX})
    for (const double y : {box.minY, box.maxY}) result.add(*this * KdGePoint3d{x, y});
  return result;
}

// The rows of the inverse are the cross products of the columns, over the determinant.
std::optional<KdGeMatrix3d> KdGeMatrix3d::inverse() const {
  const double determinant = xAxis.dot(yAxis.cross(zAxis));
  const double ifSquare = xAxis.length() * yAxis.length() * zAxis.length();
  // Comparing with the product of the lengths makes this a test of shape, not of scale. The
  // negated form also refuses NaN.
  if (!(std::abs(determinant) > ifSquare * KdGeContext::gTol.equalVector)) return std::nullopt;

  const KdGeVector3d a = yAxis.cross(zAxis) / determinant, b = zAxis.cross(xAxis) / determinant,
                     c = xAxis.cross(yAxis) / determinant;
  const KdGeMatrix3d linear{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
  return linear * translation(KdGePoint3d{} - origin);
}
