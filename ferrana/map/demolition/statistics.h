// The demolition-area statistics of the working drawing. They are ordinary entities on two temporary layers, where the
// user corrects the labels before they are summed.
#pragma once

#include <functional>
#include <span>

#include "ferrana/cadutil/strings.h"
#include "korvo/database/tables.h"
#include "korvo/geometry/curve.h"

struct DemolitionZone {
  Str layer;
  int color;
};

// The works need the ground of the first; the second is cleared for noise and vibration.
inline constexpr DemolitionZone kEngineeringZone{Str::LayerEngineeringDemolition, KdColor::Yellow};
inline constexpr DemolitionZone kEnvironmentalZone{Str::LayerEnvironmentalDemolition, KdColor::Green};

// How far the zones reach from the route, in metres.
struct DemolitionReach {
  double engineering = 20, environmental = 50;
};

// Puts a copy of each building near the curves, and its labels, on the layer of its zone.
void RunAreaStatistics(std::span<const KdDbObjectId> buildingEntities, std::span<const KdGeCurve> routeCurves,
                       const DemolitionReach& reach, const std::function<void(int percent)>& showProgress);

// The texts and polylines on the layers of both zones.
KdDbObjectIdArray SelectStatistics();

// The floor area that the labels of the zone add up to, in square metres.
double SumAreaTexts(const DemolitionZone& zone);
