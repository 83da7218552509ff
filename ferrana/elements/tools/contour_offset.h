// The distances from a line to a contour, measured square to the line. Both are plain curves, not part of a route.
#pragma once

#include <optional>
#include <vector>

#include "ferrana/model/alignment.h"
#include "ferrana/model/plan_elements.h"
#include "ferrana/model/plane_data.h"
#include "korvo/geometry/curve.h"

// The line as the tool measures from it: the centre line of a route, as its polyline export or a copy of it, with the
// route's true transitions; any other polyline as it is.
Alignment ContourLine(const CPlaneData* plane, const KdGeCurve& polyline);

// The place on the line from which the chainages count.
struct ContourStart {
  double distance = 0, stake = 0;
};

// A record at every step from the start, and one at the end; empty when the end lies before the start. None for an
// unusable step.
std::optional<std::vector<COffsetPoint>> ContourStakes(const ContourStart& start, double endDistance, double step);

// Gives the record its two points and their distance. False, with nothing changed, when its chainage is not on the line
// or the normal there misses the contour.
bool ComputeOffset(COffsetPoint& record, const Alignment& line, const KdGeCurve& contour, const ContourStart& start);
