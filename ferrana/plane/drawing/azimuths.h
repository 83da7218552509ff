// Azimuths: the clockwise angles from north to the straights.
#pragma once

#include <string>

#include "ferrana/model/plane_config.h"

// In whole seconds. What would round to 360° is north, and reads 0°.
std::string FormatAzimuth(const KdGeVector3d& direction);

// An arrowhead at `point` and the azimuth to its right. They belong to no route, and stay when it is redrawn.
void DrawDirectionMark(const CPlaneConfig& config, const KdGePoint3d& point, const KdGeVector3d& direction);
