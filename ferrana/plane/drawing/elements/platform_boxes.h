// The platforms of a station, as boxes beside and between the route's lines.
#pragma once

#include <memory>
#include <vector>

#include "ferrana/cadutil/tables.h"
#include "ferrana/plane/drawing/staked_line.h"
#include "korvo/database/annotations.h"

// The outlines of the boxes, in the order in which they are drawn. `centre` is the distance of the station's centre
// along the right line. Only reads the route, so that stations can be worked out on several threads, each with a line
// of its own.
std::vector<KdGeCurve> OutlinePlatformBoxes(const StakedLine& left, const CPlatform& platform, double centre);
// Each box is hatched, when the settings say so, by the hatch that follows its outline; it takes the current layer.
inline constexpr Layer kPlatformLayer{"车站", KdColor::Cyan};
std::unique_ptr<KdDbHatch> HatchOfPlatform(const CPlaneConfig& config, const KdGeCurve& outline);
