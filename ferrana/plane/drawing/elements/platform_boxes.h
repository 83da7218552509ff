// The platforms of a station, as boxes beside and between the route's lines.
#pragma once

#include "ferrana/plane/drawing/staked_line.h"

// `centre` is the distance of the station's centre along the right line.
void DrawPlatformBoxes(const StakedLine& left, CPlatform& platform, double centre);
