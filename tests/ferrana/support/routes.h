// Lines and routes for tests, described by their points:
//
//   CPlaneRoute route = RouteThrough({{0, 0}, {800, 0, 450, 60, 40}, {1400, 600}});
#pragma once

#include <vector>

#include "ferrana/model/plane_route.h"

struct NodeAt {
  double x, y;
  int radius = 300;  // 0 for a fork point
  double l1 = 40, l2 = 40;
};

struct ChainAt {
  double before, after;
};

// These hold their points only: the route update computes the rest.
CPlaneLine LineThrough(const std::vector<NodeAt>& points);
CPlaneRoute RouteThrough(const std::vector<NodeAt>& right, const std::vector<NodeAt>& left = {});

std::vector<CBrokenChain> FieldChains(const std::vector<ChainAt>& chains);

// Along the X axis from the origin, with its centre lines ready for chainage queries; nothing is drawn.
CPlaneRoute StraightRoute(double length, const std::vector<ChainAt>& chains = {});
// The same with a left line at y = `spacing`.
CPlaneRoute StraightDoubleRoute(double length, double spacing, const std::vector<ChainAt>& chains = {});
