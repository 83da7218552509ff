// The stakes that are generated along a route's right line, and the plan positions of stakes.
#pragma once

#include <optional>
#include <vector>

#include "ferrana/model/plane_route.h"

struct StakeRange {
  double from = 0, to = 0;  // chainages; what lies beyond the line is left out
  double step = 20;
};

// A stake at every step along the line, the last one before the line's end being moved to that end; then the main
// points of the curves and the fork points, as far as they begin before the range's end. None for an unusable step.
std::optional<std::vector<CSection>> GenerateStepStakes(const CPlaneRoute& route, const StakeRange& range);

// A stake that is not on the line keeps its position.
void ComputeStakePoints(const CPlaneRoute& route, std::vector<CSection>& stakes);
