// One line of a route with its chainage worked out: what a drawing needs that labels many points along it.
#pragma once

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

struct StakedLine {
  static StakedLine Of(CPlaneRoute& route, const CPlaneConfig& config, Side side) {
    return {route, config, side, route.Line(side), route.ChainageOf(side, config)};
  }

  CPlaneRoute& route;
  const CPlaneConfig& config;
  Side side;  // Right for a single line
  const CPlaneLine& line;
  LineChainage chainage;
};
