/*
 * Lines up the segments of a curve with their running offsets, and finds places on them by
 * distance or by nearness. The constructor boxes the runs of links from the root down, and
 * approach() later descends through the same halves, passing over runs whose box is farther away
 * than the best foot so far. Nodes aren't stored but worked out again from index and span, so both
 * walks must split alike.
 */
#include "korvo/geometry/chain.h"

#include "korvo/geometry/flatten.h"

namespace geometry {
namespace {

// Squared gaps that differ by less than this are equal but for rounding.
double tieMargin(double gapSquared) { return 1e-15 * (1 + gapSquared); }

// Within the margin the smaller distance along the chain wins, so a tie goes to the earlier place
// whatever the order in which links are visited.
void keepNearer(const Link& link, const KdGePoint3d& point, Foot& best) {
  Foot foot = link.footOf(point);
  foot.distance += link.offset;
  const double gain = best.gapSquared - foot.gapSquared, margin = tieMargin(foot.gapSquared);
  if (gain > margin || (gain >= -margin && foot.distance < best.distance)) best = foot;
}

}  // namespace

Chain::Chain(std::span<const KdGeVertex> vertices, bool closed) : closed_(closed) {
  if (vertices.empty()) return;
  links_.reserve(closed ? vertices.size() : vertices.size() - 1);
  size_t index = 0;
  kdgeForEachSegment(vertices, closed, [&](const KdGeVertex& from, const KdGePoint3d& to) {
    // length() is still that of the links before this one, hence its offset. The index also counts
    // skipped segments, so it keeps matching the given vertices.
    if (const auto segment = Segment::between(from, to)) links_.push_back({*segment, length(), index});
    ++index;
  });
  // If the first vertex isn't finite either, the chain stays without links.
  if (const KdGePoint3d only = vertices[0].point.inPlan(); links_.empty() && only.isFinite())
    links_.push_back({{only, only}});
  boxChildren(root());
}

// Starting the search at the second link makes a distance before the start give the first. With
// offsets 0, 5 and 8, a distance of 4.9 gives the first link, 5 the second and 20 the last.
const Link& Chain::linkAt(double distance) const {
  return *(std::ranges::upper_bound(links_.begin() + 1, links_.end(), distance, {}, &Link::offset) - 1);
}

KdGePoint3d Chain::pointAt(double distance) const {
  const Link& link = linkAt(distance);
  return distance == length() ? link.end : link.pointAt(distance - link.offset);
}

// Takes a link of this chain itself, not a copy, since its address tells whether it is at an end.
Link Chain::extended(const Link& link) const {
  if (closed_ || link.length == 0) return link;
  return {link.prolonged(&link == &links_.front(), &link == &links_.back()), link.offset, link.vertex};
}

Foot Chain::footOf(const KdGePoint3d& point, bool extend) const {
  Foot best;
  if (links_.empty() || !point.inPlan().isFinite()) return best;
  approach(root(), point.inPlan(), best);
  // The boxes cover the links only as they are, so the prolonged ends are tried separately.
  if (extend) {
    keepNearer(extended(links_.front()), point.inPlan(), best);
    keepNearer(extended(links_.back()), point.inPlan(), best);
  }
  return best;
}

void Chain::approach(const Node& node, const KdGePoint3d& point, Foot& best) const {
  if (node.isLeaf()) {
    for (const Link& link : node.links) keepNearer(link, point, best);
    return;
  }
  // The nearer box goes first, as its foot may rule out the other. A box with an equal gap is
  // still entered, because it may hold an earlier place.
  const Node children[] = {node.first(), node.second()};
  const double gaps[] = {boxes_[children[0].index].gapSquaredTo(point), boxes_[children[1].index].gapSquaredTo(point)};
  const int nearer = gaps[1] < gaps[0];
  for (const int i : {nearer, 1 - nearer})
    if (gaps[i] <= best.gapSquared) approach(children[i], point, best);
}

void Chain::boxChildren(const Node& node) {
  if (node.isLeaf()) return;
  for (const Node& child : {node.first(), node.second()}) {
    // Slots 0 and 1 stay unused: the root has index 1, and only children get a box.
    if (boxes_.size() <= child.index) boxes_.resize(child.index + 1);
    boxes_[child.index] = Box::around(child.links);
    boxChildren(child);
  }
}

Chain::Box Chain::Box::around(std::span<const Link> links) {
  const KdGePoint3d origin = links.front().start;
  // A run that ends where it started has no chord to align with, so the x axis serves.
  const KdGeVector3d chord = links.back().end - origin, axis = chord.isZeroLength() ? kXAxis : chord.normal();
  const auto local = [&](const KdGePoint3d& p) {
    return KdGePoint3d{(p - origin).dot(axis), (p - origin).dot(axis.left())};
  };

  KdGeExtents box;
  for (const Link& link : links)
    box.add(KdGeExtents::between(local(link.start), local(link.end)).grownBy(link.sagitta() + kEqualPoint));
  const KdGePoint3d middle = box.center();
  return {origin + axis * middle.x + axis.left() * middle.y, axis, box.width() / 2, box.height() / 2};
}

// Zero inside the box. With half sizes 10 and 2, a point 13 along and 6 across gives 3² + 4² = 25.
double Chain::Box::gapSquaredTo(const KdGePoint3d& point) const {
  const KdGeVector3d offset = point - center;
  const double along = std::max(std::abs(offset.dot(axis)) - halfLength, 0.0);
  const double across = std::max(std::abs(offset.dot(axis.left())) - halfWidth, 0.0);
  return along * along + across * across;
}

}  // namespace geometry
