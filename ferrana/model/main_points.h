// The points of a line that stake lists name.
#pragma once

#include <string>
#include <vector>

#include "ferrana/model/plane_line.h"

struct NamedDistance {
  double distance;  // along the centre line
  std::string name;
};

// Of an inner point: a fork point itself, or the start and end of the whole curve and then those of its circular part.
// What does not lie on the centre line is left out.
std::vector<NamedDistance> MainPointsOf(const CPlaneNode& node, const KdGeCurve& centreLine);
