// Holes and piers lie beside a route's right line: by chainage and offset, or as a point in plan. A record that cannot
// be converted stays as it is.
#pragma once

#include <vector>

#include "ferrana/model/plane_route.h"

void PointsFromOffsets(const CPlaneRoute& route, std::vector<COffsetPoint>& records);
// A record whose offset point was never set is passed over.
void OffsetsFromPoints(const CPlaneRoute& route, std::vector<COffsetPoint>& records);
