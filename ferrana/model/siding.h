// Where a stop or turn-back line lies: it is the chord between two points of the right line, shifted square to the line
// at its start.
#pragma once

#include <optional>

#include "ferrana/model/plane_route.h"

struct Siding {
  KdGePoint3d start, end;
  KdGeVector3d tangent;  // of the right line, opposite the start
  KdGeVector3d shift;    // from the right line to either end; beside a curve it is square to the line only at the start
};

// `chainage` is that of the route's right line. None without such a line, and for numbers that are not finite.
std::optional<Siding> ComputeSiding(const CPlaneRoute& route, const LineChainage& chainage, const CAssistLine& line);
