// What a map shows of a route: its centre lines, and the names and platforms of its stations.
#pragma once

#include "ferrana/map/kml.h"
#include "ferrana/model/plane_route.h"

// The calibration in the settings must be usable.
MapData BuildRouteMap(const CPlaneRoute& route, const CPlaneConfig& config);
