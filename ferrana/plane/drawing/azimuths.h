// Azimuths: the clockwise angles from north to the straights.
#pragma once

#include "ferrana/model/plane_config.h"

// An arrowhead at `point` and the azimuth to its right. They belong to no route, and stay when it is redrawn.
void DrawDirectionMark(const CPlaneConfig& config, const KdGePoint3d& point, const KdGeVector3d& direction);
