// Every curve of a drawing is a chain of straight and circular segments in the XY plane, so one class answers the
// queries for lines, arcs, circles and polylines alike. Queries ignore z and give points with z = 0.
//
// Vertices may repeat: segments of no length are skipped, a tangent is never zero, and a hit at a vertex counts once.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "korvo/geometry/point.h"

struct KdGeVertex {
  KdGePoint3d point;
  double bulge = 0;  // of the segment that starts here: tan(swept angle / 4), positive counter-clockwise

  bool operator==(const KdGeVertex&) const = default;
};

// The circular arc of a bulged segment. `sweep` is negative when it runs clockwise.
struct KdGeArc {
  KdGePoint3d center;
  double radius = 0, startAngle = 0, sweep = 0;

  // None for a straight segment and for one of no length.
  static std::optional<KdGeArc> ofSegment(const KdGeVertex& from, const KdGePoint3d& to);
  KdGePoint3d pointAtAngle(double angle) const { return center + KdGeVector3d::polar(angle, radius); }
};

// The exact box of a chain of segments, without building a curve.
KdGeExtents kdgeExtentsOf(std::span<const KdGeVertex> vertices, bool closed);

// Which curves an intersection prolongs: an open curve's straight end segment without limit, a circular one to its
// whole circle.
enum class KdGeExtend { Neither, This, Other, Both };

// An immutable value that is cheap to copy. Lengths and a box tree are built on first use, after which each query
// takes O(log n).
class KdGeCurve {
 public:
  KdGeCurve();  // no vertices: every query fails
  static KdGeCurve line(const KdGePoint3d& start, const KdGePoint3d& end);
  // Counter-clockwise from the start angle to the end angle.
  static KdGeCurve arc(const KdGePoint3d& center, double radius, double startAngle, double endAngle);
  static KdGeCurve circle(const KdGePoint3d& center, double radius);
  static KdGeCurve polyline(std::vector<KdGeVertex> vertices, bool closed = false);

  // As given, repeats included.
  const std::vector<KdGeVertex>& vertices() const;
  bool isClosed() const;
  // True when there is no segment of any length.
  bool isEmpty() const;

  // The origin for a curve without vertices.
  KdGePoint3d startPoint() const;
  KdGePoint3d endPoint() const;
  double length() const;
  // Enclosed, as if a straight closed an open curve; never negative.
  double area() const;
  KdGeExtents extents() const;

  // Both fail outside the curve, but accept 1e-4 beyond either end. At a vertex the tangent is that of the segment
  // that starts there; it has length 1.
  std::optional<KdGePoint3d> pointAtDist(double distance) const;
  std::optional<KdGeVector3d> firstDerivAtDist(double distance) const;
  // The parameter counts vertices: 2.5 is half way from vertex 2 to vertex 3.
  std::optional<double> distAtParam(double parameter) const;

  // Both fail off the curve, and so serve as the test for lying on it. They accept every point that a query gave.
  std::optional<double> distAtPoint(const KdGePoint3d& point) const;
  std::optional<KdGeVector3d> firstDerivAt(const KdGePoint3d& point) const;

  // Of equally near points, the first along the curve.
  std::optional<KdGePoint3d> closestPointTo(const KdGePoint3d& point, bool extend = false) const;

  // In their order along this curve. Stretches that overlap give no points.
  std::vector<KdGePoint3d> intersectWith(const KdGeCurve& other, KdGeExtend extend = KdGeExtend::Neither) const;
  // Whether any point of the curve lies in the box.
  bool touches(const KdGeExtents& box) const;

  // The stretch between two distances, which are clamped to the curve.
  KdGeCurve between(double fromDistance, double toDistance) const;
  // The open pieces, in their order. Points off the curve, repeated ones and those at an end of an open curve cut
  // nothing.
  std::vector<KdGeCurve> splitAt(std::span<const KdGePoint3d> points) const;

 private:
  class Data;
  explicit KdGeCurve(std::shared_ptr<const Data> data);

  std::shared_ptr<const Data> data_;
};
