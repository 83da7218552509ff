/*
 * Points, lines, arcs, circles and polylines are moved, drawn and cut here. For cutting, an entity
 * offers its shape as a plane curve, and piece turns a part of that curve back into an entity.
 * Arcs and circles rebuild the part from its length, while lines and vertex polylines, whose
 * points differ in height, get the heights back by interpolation. Plain polylines carry one
 * elevation for all their vertices.
 */
#include "korvo/database/curves.h"

#include <algorithm>
#include <array>

#include "korvo/database/transforms.h"

namespace {

void drawCurve(KdDbGraphicsSink& sink, const KdGeCurve& curve, double width = 0) {
  if (!curve.vertices().empty()) sink.path(curve.vertices(), curve.isClosed(), width);
}

// Follows the point of that height on the z axis, which stands for the whole plane as long as the
// transform keeps it level. Doubling and then raising by 3 takes 5 to 13.
double transformedElevation(const KdGeMatrix3d& transform, double elevation) {
  return (transform * KdGePoint3d{0, 0, elevation}).z;
}

// Curve queries work in plan. This gives a point of the curve its height back, from those of the vertices.
class Heights {
 public:
  // Needs at least one height, and one for each vertex of the curve. A closed curve gets the first
  // height once more, for the point where it returns to its start. A parameter without a distance
  // counts as the curve's end.
  Heights(KdGeCurve curve, std::vector<double> ofVertices) : curve_(std::move(curve)), heights_(std::move(ofVertices)) {
    if (curve_.isClosed()) heights_.push_back(heights_.front());
    for (std::size_t i = 0; i < heights_.size(); ++i)
      distances_.push_back(curve_.distAtParam(i).value_or(curve_.length()));
  }

  KdGePoint3d lift(const KdGePoint3d& point) const {
    // Never below the first distance, so that upper_bound cannot give index 0 and next - 1 exists.
    const double distance = std::max(curve_.distAtPoint(point).value_or(0), distances_.front());
    const std::size_t next = std::ranges::upper_bound(distances_, distance) - distances_.begin();
    if (next == distances_.size()) return {point.x, point.y, heights_.back()};
    // The divisor is above zero even where vertices coincide, since next is the first distance
    // greater than the point's. With distances 0 and 4 and heights 0 and 10, a point at distance 1
    // has share 0.25 and height 2.5.
    const double share = (distance - distances_[next - 1]) / (distances_[next] - distances_[next - 1]);
    return {point.x, point.y, std::lerp(heights_[next - 1], heights_[next], share)};
  }

 private:
  KdGeCurve curve_;
  std::vector<double> heights_, distances_;
};

// Takes the part to run counterclockwise. The end angle comes from the length, not from the end
// point, which for a whole turn would give the start angle again. With radius 2, a length of 2π
// sweeps π. The radius must not be zero.
std::unique_ptr<KdDbCurve> arcAlong(const KdGeCurve& part, const KdGePoint3d& center, double radius) {
  const double startAngle = (part.startPoint() - center).angleOnPlane();
  return std::make_unique<KdDbArc>(center, radius, startAngle, startAngle + part.length() / radius);
}

}  // namespace

void KdDbPoint::transformBy(const KdGeMatrix3d& transform) { position = transform * position; }
void KdDbPoint::draw(KdDbGraphicsSink& sink) const { sink.dot(position); }

KdGeCurve KdDbLine::geometry() const { return KdGeCurve::line(start, end); }

void KdDbLine::transformBy(const KdGeMatrix3d& transform) {
  start = transform * start;
  end = transform * end;
}

void KdDbLine::draw(KdDbGraphicsSink& sink) const { sink.path(std::array<KdGeVertex, 2>{{{start}, {end}}}, false, 0); }

std::unique_ptr<KdDbCurve> KdDbLine::piece(const KdGeCurve& part) const {
  const Heights heights(geometry(), {start.z, end.z});
  return std::make_unique<KdDbLine>(heights.lift(part.startPoint()), heights.lift(part.endPoint()));
}

KdGeCurve KdDbArc::geometry() const { return KdGeCurve::arc(center, radius, startAngle, endAngle); }

void KdDbArc::transformBy(const KdGeMatrix3d& transform) {
  center = transform * center;
  radius *= kddbScaleOf(transform);
  // The sweep is carried over, since a whole turn would not survive the turning of each end by itself.
  const double sweep = endAngle - startAngle;
  // Mirroring reverses the direction, so the old end becomes the start. An arc from 0° to 90°
  // mirrored in the y axis runs from 90° to 180°.
  startAngle = kddbTransformedAngle(transform, transform.mirrors() ? endAngle : startAngle);
  endAngle = startAngle + sweep;
}

void KdDbArc::draw(KdDbGraphicsSink& sink) const { drawCurve(sink, geometry()); }
std::unique_ptr<KdDbCurve> KdDbArc::piece(const KdGeCurve& part) const { return arcAlong(part, center, radius); }

KdGeCurve KdDbCircle::geometry() const { return KdGeCurve::circle(center, radius); }

void KdDbCircle::transformBy(const KdGeMatrix3d& transform) {
  center = transform * center;
  radius *= kddbScaleOf(transform);
}

void KdDbCircle::draw(KdDbGraphicsSink& sink) const {
  // A bulge is the tangent of a quarter of the arc's angle, here tan 45°. A whole turn in one
  // segment would have no finite bulge, hence two halves, the second closing the path.
  constexpr double kHalfTurnBulge = 1;
  const auto reach = kXAxis * radius;
  sink.path(std::array<KdGeVertex, 2>{{{center + reach, kHalfTurnBulge}, {center - reach, kHalfTurnBulge}}}, true, 0);
}

std::unique_ptr<KdDbCurve> KdDbCircle::piece(const KdGeCurve& part) const { return arcAlong(part, center, radius); }

void KdDbPolyline::transformBy(const KdGeMatrix3d& transform) {
  auto vertices = shape.vertices();
  for (auto& vertex : vertices) {
    kddbTransformVertex(transform, vertex);
    // The height is dropped here because elevation carries it.
    vertex.point = vertex.point.inPlan();
  }
  shape = KdGeCurve::polyline(std::move(vertices), shape.isClosed());
  width *= kddbScaleOf(transform);
  elevation = transformedElevation(transform, elevation);
}

void KdDbPolyline::draw(KdDbGraphicsSink& sink) const { drawCurve(sink, shape, width); }

std::unique_ptr<KdDbCurve> KdDbPolyline::piece(const KdGeCurve& part) const {
  auto polyline = std::make_unique<KdDbPolyline>(part, width);
  polyline->elevation = elevation;
  return polyline;
}

// Spline control vertices are left out, so a parameter of this curve counts only the others and is
// no index into vertices.
KdGeCurve KdDbVertexPolyline::geometry() const {
  std::vector<KdGeVertex> onCurve;
  onCurve.reserve(vertices.size());
  for (const auto& vertex : vertices)
    if (!vertex.isSplineControl) onCurve.push_back(vertex);
  return KdGeCurve::polyline(std::move(onCurve), closed);
}

void KdDbVertexPolyline::transformBy(const KdGeMatrix3d& transform) {
  for (auto& vertex : vertices) kddbTransformVertex(transform, vertex);
  width *= kddbScaleOf(transform);
}

void KdDbVertexPolyline::draw(KdDbGraphicsSink& sink) const { drawCurve(sink, geometry(), width); }

std::unique_ptr<KdDbCurve> KdDbVertexPolyline::piece(const KdGeCurve& part) const {
  // The same vertices as in geometry, in the same order, or the heights would belong to the wrong
  // parameters.
  std::vector<double> vertexHeights;
  for (const auto& vertex : vertices)
    if (!vertex.isSplineControl) vertexHeights.push_back(vertex.point.z);
  const Heights heights(geometry(), std::move(vertexHeights));

  // Cloning keeps the derived class and its own fields, such as the elevation of a KdDb2dPolyline.
  // What belongs to the whole is then replaced: a piece is open and has the vertices of the part.
  std::unique_ptr<KdDbVertexPolyline> polyline(static_cast<KdDbVertexPolyline*>(clone().release()));
  polyline->setFileData(nullptr);
  polyline->closed = false;
  polyline->vertices.clear();
  for (const auto& vertex : part.vertices()) polyline->vertices.push_back({{heights.lift(vertex.point), vertex.bulge}});
  return polyline;
}

void KdDb2dPolyline::transformBy(const KdGeMatrix3d& transform) {
  KdDbVertexPolyline::transformBy(transform);
  elevation = transformedElevation(transform, elevation);
}
