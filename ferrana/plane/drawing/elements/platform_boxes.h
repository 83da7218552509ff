// The platforms of a station, as boxes beside and between the route's lines.
#pragma once

#include <vector>

#include "ferrana/plane/drawing/staked_line.h"

// The outlines of the boxes, in the order in which they are drawn. `centre` is the distance of the station's centre
// along the right line. Only reads the route, so that stations can be worked out on several threads, each with a line
// of its own.
std::vector<KdGeCurve> OutlinePlatformBoxes(const StakedLine& left, const CPlatform& platform, double centre);
void DrawPlatformBoxes(const CPlaneConfig& config, CPlatform& platform, const std::vector<KdGeCurve>& outlines);
