// The plan keeps the ground points of each line, and its profile draws them.
#pragma once

#include "ferrana/model/plane_route.h"

inline std::vector<CElevData>& GroundPointsOf(CPlaneRoute& route, Side side) {
  return side == Side::Left ? route.leftGroundPoints : route.rightGroundPoints;
}
