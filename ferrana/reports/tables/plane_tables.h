// The tables of a plan. They show a route as its last update has computed it.
#pragma once

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/reports/tables/text_table.h"

// A row for each sample of the right line that has the left line opposite it.
TextTable BuildLineSpaceTable(const CPlaneRoute& route, const CPlaneConfig& config);

// A row for each point of one line, with its curve and the straight that leads to it.
TextTable BuildCurveDataTable(const CPlaneRoute& route, const CPlaneConfig& config, Side side);

// The coordinates of the right line's samples and main points, in their order along it.
TextTable BuildStakePosTable(const CPlaneRoute& route);
