/*
 * Answers the queries of a curve through a chain of links that its shared data builds when first
 * asked. Distance along the curve ties them together: points are turned into distances by the
 * chain's nearest foot, and tangents, stretches and split pieces are made from distances. The
 * factories all end in polyline(), and copies share both vertices and chain. Extents and area go
 * over the vertices directly and need no chain.
 */
#include "korvo/geometry/curve.h"

#include <atomic>

#include "korvo/geometry/flatten.h"
#include "korvo/geometry/intersection.h"

using geometry::Chain;
using geometry::Foot;
using geometry::kEqualPoint;
using geometry::Link;
using geometry::Segment;

namespace {

constexpr double kEndAllowance = 1e-4;

std::optional<double> clampedOnto(const Chain& chain, double distance) {
  // Negated as a whole, so that a NaN distance is refused as well.
  if (chain.links().empty() || !(distance >= -kEndAllowance && distance <= chain.length() + kEndAllowance))
    return std::nullopt;
  return std::clamp(distance, 0.0, chain.length());
}

// Appends the vertices of a stretch, all but its last.
void appendStretch(const Chain& chain, double from, double to, std::vector<KdGeVertex>& vertices) {
  // Both ends are looked up a tolerance inside the stretch, so that one that begins or ends at a
  // vertex doesn't take in the link it merely touches there.
  const Link* last = &chain.linkAt(to - kEqualPoint);
  for (const Link* link = &chain.linkAt(from + kEqualPoint); link <= last; ++link) {
    // Measured from the start of the link. For a stretch from 3 to 12 over links of length 5 and
    // 10, the first gives 3 to 5 and the second 0 to 7.
    const double begin = std::max(from - link->offset, 0.0), end = std::min(to - link->offset, link->length);
    if (end - begin > kEqualPoint) vertices.push_back({link->pointAt(begin), link->bulgeBetween(begin, end)});
  }
}

// On a closed chain `to` may exceed the length, and so continue past the start.
KdGeCurve stretchOf(const Chain& chain, double from, double to) {
  std::vector<KdGeVertex> vertices;
  appendStretch(chain, from, to, vertices);
  // On a closed curve of length 10, a stretch from 8 to 13 is made of 8 to 10 and then 0 to 3.
  if (to > chain.length()) {
    to -= chain.length();
    appendStretch(chain, 0, to, vertices);
  }
  vertices.push_back({chain.pointAt(to)});
  return KdGeCurve::polyline(std::move(vertices));
}

}  // namespace

// Most curves of a survey are only ever drawn, so the chain is made when a query first needs it.
class KdGeCurve::Data {
 public:
  Data(std::vector<KdGeVertex> vertices, bool closed) : vertices(std::move(vertices)), closed(closed) {}
  ~Data() { delete chain_.load(); }

  // Threads may get here together and each build a chain. The first to store its own wins; for the
  // others the failed exchange puts the stored one in `known`, and their own is deleted. A stored
  // chain is never replaced, so the reference holds as long as the data lives.
  const Chain& chain() const {
    const Chain* known = chain_.load();
    if (known) return *known;
    auto made = std::make_unique<const Chain>(vertices, closed);
    return chain_.compare_exchange_strong(known, made.get()) ? *made.release() : *known;
  }

  // Constant because the chain made from them is never rebuilt.
  const std::vector<KdGeVertex> vertices;
  const bool closed;

 private:
  mutable std::atomic<const Chain*> chain_ = nullptr;
};

std::optional<KdGeArc> KdGeArc::ofSegment(const KdGeVertex& from, const KdGePoint3d& to) {
  const auto arc = from.bulge == 0 ? std::nullopt : Segment::between(from, to);
  if (!arc || arc->isStraight()) return std::nullopt;
  // The sign of the curvature turns the left normal towards the center, whichever way the arc
  // runs. A tangent of (0, 1) with curvature 0.5 gives (-2, 0): the radius is 2 and the start
  // angle 0.
  const KdGeVector3d toCenter = arc->tangent.left() / arc->curvature;
  return KdGeArc{arc->start + toCenter, 1 / std::abs(arc->curvature), (-toCenter).angleOnPlane(), arc->sweep()};
}

KdGeExtents kdgeExtentsOf(std::span<const KdGeVertex> vertices, bool closed) {
  KdGeExtents box;
  for (const KdGeVertex& vertex : vertices)
    if (vertex.point.inPlan().isFinite()) box.add(vertex.point);
  kdgeForEachSegment(vertices, closed, [&box](const KdGeVertex& from, const KdGePoint3d& to) {
    // A straight segment stays within the box of its ends, which the loop above has added.
    if (from.bulge == 0) return;
    if (const auto arc = Segment::between(from, to)) box.add(arc->extents());
  });
  return box;
}

KdGeCurve::KdGeCurve() {
  // Curves without vertices made this way share one data object, so a default curve costs no
  // allocation after the first.
  static const auto nothing = polyline({}).data_;
  data_ = nothing;
}

KdGeCurve::KdGeCurve(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

KdGeCurve KdGeCurve::line(const KdGePoint3d& start, const KdGePoint3d& end) { return polyline({{start}, {end}}); }

KdGeCurve KdGeCurve::arc(const KdGePoint3d& center, double radius, double startAngle, double endAngle) {
  double sweep = kdgeNormalizeAngle(endAngle - startAngle);
  // A full turn normalizes to 0, just like equal angles; the raw difference tells them apart. From
  // 0 to 2π gives the whole circle, while equal angles give an arc of no length.
  if (sweep == 0 && std::abs(endAngle - startAngle) > kPi) sweep = kTwoPi;

  // The short chord of a nearly full turn would place the circle badly, so such an arc is made of two halves.
  const int parts = sweep > 3 * kHalfPi ? 2 : 1;
  std::vector<KdGeVertex> vertices;
  for (int i = 0; i <= parts; ++i) {
    const KdGePoint3d point = center + KdGeVector3d::polar(startAngle + sweep * i / parts, radius);
    // Each part gets the bulge of its own share: an arc of 300° becomes two of 150°, each with
    // tan(37.5°), about 0.767. The last vertex starts no segment and gets 0.
    vertices.push_back({point, i < parts ? std::tan(sweep / parts / 4) : 0});
  }
  return polyline(std::move(vertices));
}

KdGeCurve KdGeCurve::circle(const KdGePoint3d& center, double radius) {
  // Two half circles, each with a bulge of tan(180° / 4) = 1. Distances start at angle 0 and run
  // counter-clockwise.
  return polyline({{center + kXAxis * radius, 1}, {center - kXAxis * radius, 1}}, true);
}

KdGeCurve KdGeCurve::polyline(std::vector<KdGeVertex> vertices, bool closed) {
  return KdGeCurve(std::make_shared<const Data>(std::move(vertices), closed));
}

const std::vector<KdGeVertex>& KdGeCurve::vertices() const { return data_->vertices; }

bool KdGeCurve::isClosed() const { return data_->closed; }

// Coinciding vertices still give the chain one link, so the length decides and not the number of
// links.
bool KdGeCurve::isEmpty() const { return length() == 0; }

KdGePoint3d KdGeCurve::startPoint() const {
  return vertices().empty() ? KdGePoint3d{} : vertices().front().point.inPlan();
}

KdGePoint3d KdGeCurve::endPoint() const {
  return vertices().empty() || isClosed() ? startPoint() : vertices().back().point.inPlan();
}

double KdGeCurve::length() const { return data_->chain().length(); }

// A fan of triangles about the start, whose closing edge adds nothing.
double KdGeCurve::area() const {
  const KdGePoint3d origin = startPoint();
  // The terms are signed: triangles that turn the other way take off what the rest count too much.
  // The absolute value at the end drops the direction of the curve.
  double sum = 0;
  kdgeForEachSegment(vertices(), isClosed(), [&](const KdGeVertex& from, const KdGePoint3d& to) {
    sum += (from.point - origin).cross(to - origin).z / 2;
    if (const auto segment = Segment::between(from, to)) sum += segment->bulgeArea();
  });
  return std::abs(sum);
}

KdGeExtents KdGeCurve::extents() const { return kdgeExtentsOf(vertices(), isClosed()); }

std::optional<KdGePoint3d> KdGeCurve::pointAtDist(double distance) const {
  const auto along = clampedOnto(data_->chain(), distance);
  if (!along) return std::nullopt;
  return data_->chain().pointAt(*along);
}

std::optional<KdGeVector3d> KdGeCurve::firstDerivAtDist(double distance) const {
  const auto along = clampedOnto(data_->chain(), distance);
  if (!along || isEmpty()) return std::nullopt;
  // The small step forward picks the segment that starts at a vertex even when rounding puts the
  // distance just before it. The tangent itself is taken at the distance without that step.
  const Link& link = data_->chain().linkAt(*along + kEqualPoint);
  return link.tangentAt(*along - link.offset);
}

std::optional<double> KdGeCurve::distAtParam(double parameter) const {
  const auto links = data_->chain().links();
  // Four vertices allow parameters up to 3 on an open curve and up to 4 on a closed one, whose
  // last segment leads back to the start.
  const double last = static_cast<double>(vertices().size()) - (isClosed() ? 0 : 1);
  if (links.empty() || !(parameter >= 0 && parameter <= last)) return std::nullopt;

  // Segments of no length have no link, so the next link stands in for them. If vertices 1 and 2
  // coincide, 1.5 finds the link of vertex 2, and the clamp to 0 below gives its start.
  const auto link = std::ranges::lower_bound(links, static_cast<size_t>(parameter), {}, &Link::vertex);
  if (link == links.end()) return length();
  return link->offset + link->length * std::max(parameter - static_cast<double>(link->vertex), 0.0);
}

// An intersection may lie a tolerance off each of the two curves, and is rounded to survey coordinates after that.
std::optional<double> KdGeCurve::distAtPoint(const KdGePoint3d& point) const {
  const Foot foot = data_->chain().footOf(point, false);
  if (!foot.isWithin(2.5 * geometry::toleranceFor(length()))) return std::nullopt;
  return foot.distance;
}

std::optional<KdGeVector3d> KdGeCurve::firstDerivAt(const KdGePoint3d& point) const {
  const auto distance = distAtPoint(point);
  return distance ? firstDerivAtDist(*distance) : std::nullopt;
}

std::optional<KdGePoint3d> KdGeCurve::closestPointTo(const KdGePoint3d& point, bool extend) const {
  const Foot foot = data_->chain().footOf(point, extend);
  if (!std::isfinite(foot.gapSquared)) return std::nullopt;
  // Not clamped: on a prolonged end the distance is below 0 or above the length, and pointAt()
  // follows the end link out there.
  return data_->chain().pointAt(foot.distance);
}

std::vector<KdGePoint3d> KdGeCurve::intersectWith(const KdGeCurve& other, KdGeExtend extend) const {
  if (isEmpty() || other.isEmpty()) return {};
  const bool both = extend == KdGeExtend::Both;
  return geometry::intersections({data_->chain(), both || extend == KdGeExtend::This},
                                 {other.data_->chain(), both || extend == KdGeExtend::Other});
}

// A curve that starts outside the box must pass one of its edges.
bool KdGeCurve::touches(const KdGeExtents& box) const {
  if (box.isEmpty() || vertices().empty()) return false;
  if (box.contains(startPoint())) return true;

  const Chain& chain = data_->chain();
  const KdGeVertex corners[] = {{box.minPoint()}, {{box.maxX, box.minY}}, {box.maxPoint()}, {{box.minX, box.maxY}}};
  bool found = chain.footOf(box.minPoint(), false).isWithin(kEqualPoint);  // the box may be a mere point
  kdgeForEachSegment(corners, true, [&](const KdGeVertex& from, const KdGePoint3d& to) {
    if (const auto edge = Segment::between(from, to))
      chain.forEachNear(*edge, kEqualPoint, [&](const Link& link) { found = found || geometry::meet(*edge, link); });
  });
  return found;
}

KdGeCurve KdGeCurve::between(double fromDistance, double toDistance) const {
  if (data_->chain().links().empty() || std::isnan(fromDistance) || std::isnan(toDistance)) return {};
  // Swapped distances give the same stretch, which runs in the curve's own direction either way.
  const auto [from, to] = std::minmax(fromDistance, toDistance);
  return stretchOf(data_->chain(), std::clamp(from, 0.0, length()), std::clamp(to, 0.0, length()));
}

std::vector<KdGeCurve> KdGeCurve::splitAt(std::span<const KdGePoint3d> points) const {
  if (isEmpty()) return {};
  std::vector<double> cuts;
  for (const KdGePoint3d& point : points)
    if (const auto distance = distAtPoint(point)) cuts.push_back(*distance);
  // An open curve has its first piece begin at its start. A closed one begins at its first cut, so
  // that the piece across its start stays whole; without cuts it is opened at the start.
  if (!isClosed() || cuts.empty()) cuts.push_back(0);
  std::ranges::sort(cuts);
  // The last piece ends one length after the first cut. With length 10 and cuts at 3 and 7, a
  // closed curve gives 3 to 7 and 7 to 13, an open one 0 to 3, 3 to 7 and 7 to 10.
  cuts.push_back(cuts.front() + length());

  std::vector<KdGeCurve> pieces;
  double from = cuts.front();
  for (const double cut : cuts) {
    // Passes over the first cut itself and repeated ones. `from` stays at the last cut that was
    // used, so close cuts are measured from there and not from each other.
    if (cut - from <= kEqualPoint) continue;
    pieces.push_back(stretchOf(data_->chain(), from, cut));
    from = cut;
  }
  return pieces;
}
