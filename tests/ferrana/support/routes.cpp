/*
 * Turns short lists of points into lines and routes. LineThrough and RouteThrough copy the points
 * and leave the geometry uncomputed, whereas the straight routes also run Calc on their lines, so
 * chainages can be queried without a route update.
 */
#include "tests/ferrana/support/routes.h"

namespace {

CPlaneLine StraightLine(double length, double y) {
  CPlaneLine line = LineThrough({{0, y}, {length, y}});
  line.Calc();
  return line;
}

}  // namespace

CPlaneLine LineThrough(const std::vector<NodeAt>& points) {
  CPlaneLine line;
  for (const auto& point : points) {
    CPlaneNode& node = line.nodes.emplace_back();
    node.SetPosition(point.x, point.y);
    node.radius = point.radius;
    node.l1 = point.l1;
    node.l2 = point.l2;
  }
  return line;
}

CPlaneRoute RouteThrough(const std::vector<NodeAt>& right, const std::vector<NodeAt>& left) {
  CPlaneRoute route;
  route.name = "主线";
  route.right = LineThrough(right);
  route.left = LineThrough(left);
  route.NameLines();
  return route;
}

std::vector<CBrokenChain> FieldChains(const std::vector<ChainAt>& chains) {
  std::vector<CBrokenChain> records;
  for (const auto& [before, after] : chains) {
    CBrokenChain& chain = records.emplace_back();
    chain.stake = before;
    chain.stakeAfter = after;
  }
  return records;
}

CPlaneRoute StraightRoute(double length, const std::vector<ChainAt>& chains) {
  // Taken for the route's name; its empty lines are replaced.
  CPlaneRoute route = RouteThrough({});
  route.right = StraightLine(length, 0);
  route.fieldChains = FieldChains(chains);
  // Assigning a whole new line discards the name RouteThrough gave the old one, so the lines are
  // named again after each replacement.
  route.NameLines();
  return route;
}

CPlaneRoute StraightDoubleRoute(double length, double spacing, const std::vector<ChainAt>& chains) {
  CPlaneRoute route = StraightRoute(length, chains);
  route.left = StraightLine(length, spacing);
  route.NameLines();
  return route;
}
