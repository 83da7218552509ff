// Points, vectors and boxes. Coordinates are survey metres (x east, y north) of up to 4e7, so formulas should work
// on differences of points. Angles are radians, counter-clockwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;

struct KdGeTol {
  double equalPoint = 1e-6;   // a distance
  double equalVector = 1e-8;  // the sine of an angle: 1e-6 across 100 m
};

struct KdGeContext {
  static constexpr KdGeTol gTol{};
};

// The same direction in [0, 2π).
double kdgeNormalizeAngle(double angle);

struct KdGeVector3d {
  double x = 0, y = 0, z = 0;

  static KdGeVector3d polar(double angle, double length = 1) {
    return {length * std::cos(angle), length * std::sin(angle), 0};
  }

  double length() const { return std::sqrt(dot(*this)); }
  bool isZeroLength() const { return length() <= KdGeContext::gTol.equalPoint; }
  // Of length 1; the zero vector stays zero.
  KdGeVector3d normal() const;

  constexpr double dot(const KdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr KdGeVector3d cross(const KdGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }

  // Turned about the Z axis: by any angle, by +90° and by -90°.
  KdGeVector3d rotated(double angle) const;
  constexpr KdGeVector3d left() const { return {-y, x, z}; }
  constexpr KdGeVector3d right() const { return {y, -x, z}; }

  // From the X axis in the XY plane, in [0, 2π).
  double angleOnPlane() const;
  // The unsigned angle between the two, in [0, π].
  double angleTo(const KdGeVector3d& v) const;
  // Counter-clockwise about `axis`, in [0, 2π).
  double angleTo(const KdGeVector3d& v, const KdGeVector3d& axis) const;

  // Both are false when either vector is zero.
  bool isParallelTo(const KdGeVector3d& v, const KdGeTol& tol = KdGeContext::gTol) const;
  bool isCodirectionalTo(const KdGeVector3d& v, const KdGeTol& tol = KdGeContext::gTol) const;

  constexpr KdGeVector3d operator-() const { return {-x, -y, -z}; }
  constexpr KdGeVector3d operator+(const KdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr KdGeVector3d operator-(const KdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr KdGeVector3d operator*(double k) const { return {x * k, y * k, z * k}; }
  constexpr KdGeVector3d operator/(double k) const { return {x / k, y / k, z / k}; }
  friend constexpr KdGeVector3d operator*(double k, const KdGeVector3d& v) { return v * k; }
  bool operator==(const KdGeVector3d&) const = default;
};

inline constexpr KdGeVector3d kXAxis{1, 0, 0}, kYAxis{0, 1, 0}, kZAxis{0, 0, 1};

struct KdGePoint3d {
  double x = 0, y = 0, z = 0;

  double distanceTo(const KdGePoint3d& p) const { return (p - *this).length(); }
  bool isEqualTo(const KdGePoint3d& p, const KdGeTol& tol = KdGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint;
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
  constexpr KdGePoint3d inPlan() const { return {x, y, 0}; }

  constexpr KdGeVector3d operator-(const KdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  constexpr KdGePoint3d operator+(const KdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr KdGePoint3d operator-(const KdGeVector3d& v) const { return *this + -v; }
  constexpr KdGePoint3d& operator+=(const KdGeVector3d& v) { return *this = *this + v; }
  bool operator==(const KdGePoint3d&) const = default;
};

constexpr KdGePoint3d kdgeMidPoint(const KdGePoint3d& a, const KdGePoint3d& b) { return a + (b - a) / 2; }

// An upright box in the XY plane, its edges included. It starts empty.
struct KdGeExtents {
  static constexpr double kFar = std::numeric_limits<double>::infinity();
  double minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;

  static KdGeExtents between(const KdGePoint3d& a, const KdGePoint3d& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  static KdGeExtents around(const KdGePoint3d& p, double reach) { return between(p, p).grownBy(reach); }

  bool isEmpty() const { return !(minX <= maxX && minY <= maxY); }
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
  KdGePoint3d minPoint() const { return {minX, minY}; }
  KdGePoint3d maxPoint() const { return {maxX, maxY}; }
  KdGePoint3d center() const { return kdgeMidPoint(minPoint(), maxPoint()); }

  bool contains(const KdGePoint3d& p) const { return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY; }
  bool intersects(const KdGeExtents& e) const {
    return minX <= e.maxX && e.minX <= maxX && minY <= e.maxY && e.minY <= maxY;
  }

  KdGeExtents grownBy(double d) const { return {minX - d, minY - d, maxX + d, maxY + d}; }
  void add(const KdGePoint3d& p) { add(KdGeExtents{p.x, p.y, p.x, p.y}); }
  void add(const KdGeExtents& e) {
    *this = {std::min(minX, e.minX), std::min(minY, e.minY), std::max(maxX, e.maxX), std::max(maxY, e.maxY)};
  }
};
