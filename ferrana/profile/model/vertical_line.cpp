/*
 * Keeps the points of a grade line in order and answers questions about them. InsertNode places a
 * point by its x, and HeightAt relies on that order for its binary search, both over the points
 * and over the vertices of the drawn polyline. The CopyFrom methods take over values but leave the
 * target's own drawing ids, so that two lines never claim the same entities.
 */
#include "ferrana/profile/model/vertical_line.h"

#include <algorithm>

#include "ferrana/cadutil/strings.h"
#include "ferrana/profile/model/vertical_servers.h"

namespace {

constexpr double kTolerance = KdGeContext::gTol.equalPoint;

// The y at x of the straights through `vertices`, whose `point`s have ascending x.
std::optional<double> HeightAt(const auto& vertices, double x) {
  if (vertices.size() < 2) return std::nullopt;
  // The first vertex that is not left of x by more than the tolerance. If there is none, x lies
  // beyond the end.
  auto next =
      std::ranges::partition_point(vertices, [x](const auto& vertex) { return vertex.point.x < x - kTolerance; });
  if (next == vertices.end()) return std::nullopt;

  const KdGePoint3d to = next->point;
  if (to.x <= x + kTolerance) {
    // Vertices that share this x must agree in y; otherwise the line steps here and has no single
    // height.
    for (; next != vertices.end() && next->point.x <= x + kTolerance; ++next)
      if (std::abs(next->point.y - to.y) > kTolerance) return std::nullopt;
    return to.y;
  }
  if (next == vertices.begin()) return std::nullopt;
  const KdGePoint3d from = std::prev(next)->point;
  // `from` is left of x and `to` right of it, each by more than the tolerance, so the divisor is
  // positive. Between (0, 10) and (100, 12), x = 25 gives 10.5.
  return std::lerp(from.y, to.y, (x - from.x) / (to.x - from.x));
}

std::optional<std::size_t> FirstNode(const std::vector<CVerticalNode>& nodes, const auto& matches) {
  const auto found = std::ranges::find_if(nodes, matches);
  if (found == nodes.end()) return std::nullopt;
  return found - nodes.begin();
}

}  // namespace

void CVerticalNode::CopyFrom(const CVerticalNode& other) {
  const std::tuple ownIds(incomingId, outgoingId, circleId);
  *this = other;
  std::tie(incomingId, outgoingId, circleId) = ownIds;
}

CVerticalLine::CVerticalLine() : name(Text(Str::DefaultLineName)) {}

void CVerticalLine::CopyFrom(const CVerticalLine& other) {
  CVerticalLine copy = other;
  copy.reservedIds = reservedIds;
  copy.ClearNodes();
  // Each point is copied onto a new one, which keeps its own fresh ids instead of those in
  // `other`.
  for (const auto& node : other.nodes) copy.nodes.emplace_back().CopyFrom(node);
  *this = std::move(copy);
}

std::size_t CVerticalLine::InsertNode(CVerticalNode node) {
  const auto notLeftOfIt = [&](const CVerticalNode& other) { return other.point.x >= node.point.x; };
  // Among points at 0, 100 and 200, a new one at 100 gets index 1, ahead of its equal.
  const std::size_t index = nodes.size() < 2 ? nodes.size() : FirstNode(nodes, notLeftOfIt).value_or(nodes.size());
  nodes.insert(nodes.begin() + index, std::move(node));
  return index;
}

std::optional<std::size_t> CVerticalLine::FindNodeNear(const KdGePoint3d& position) const {
  const CVerticalConfigSvr config(OpenMode::Read);
  if (!config) return std::nullopt;
  const double reach = config->GetNodeCircleRadius();
  return FirstNode(nodes, [&](const CVerticalNode& node) { return node.point.distanceTo(position) < reach; });
}

std::optional<std::size_t> CVerticalLine::FindNodeById(KdDbObjectId circleId) const {
  // A null id would match the first point whose own circle id is null.
  if (!circleId) return std::nullopt;
  return FirstNode(nodes, [&](const CVerticalNode& node) { return node.circleId == circleId; });
}

std::optional<double> CVerticalLine::RailElevationAt(double sheetX) const {
  return HeightAt(gradePolyline.vertices(), sheetX);
}

std::optional<double> CVerticalLine::DesignElevationAt(double metres) const { return HeightAt(nodes, metres); }
