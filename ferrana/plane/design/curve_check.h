// Checks the curves of a route against the radius-speed table and the shortest arc that its vehicles allow, and each
// two neighbouring curves, and a curve and an end of its line, for tangents that overlap.
#pragma once

#include <string>
#include <vector>

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

// One text for the command line for each finding, those of the right line first.
std::vector<std::string> CheckCurves(const CPlaneConfig& config, const CPlaneRoute& route);
