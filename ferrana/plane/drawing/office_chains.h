// The two lines of a double track differ in length through every curve. An office chain on the straight that follows
// makes the left line's chainage pick up the right line's again.
#pragma once

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

// Writes the chains of the left line's points from the two centre lines, whatever an earlier call left in them.
//
// An automatic chain goes opposite the first whole hundred of the right line's straight, or as few 20 m steps after it
// as it takes to fit; without room it counts as deleted until there is some. A chain that the user has edited keeps its
// chainage after and goes opposite that; one that the user has deleted stays so.
void PlaceOfficeChains(CPlaneRoute& route, const CPlaneConfig& config);
