// When a line changes, its elements can keep their place in the plan and take their chainage from it.
#pragma once

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

inline bool KeepsPlace(ElementDrawMode mode, const CPlaneConfig& config) {
  return mode == ElementDrawMode::RouteUpdate && config.keepElementsInPlace;
}

// The position of an element that was never drawn is the origin, and says nothing about where it belongs.
inline bool HasPosition(const CSection& element) {
  return element.position != KdGePoint3d{} || !element.drawnIds.empty();
}

// The chainage of the foot of `place`. While `current` still names that foot it is kept to the last digit, so that
// rounding cannot add up over many updates.
MarkedStake StakeOfPlace(const LineChainage& chainage, const KdGePoint3d& place, const MarkedStake& current);

// Gives a record's chainage and its mark, which is a whole number or a double, that value.
template <class Mark>
void FollowPlace(const LineChainage& chainage, const KdGePoint3d& place, double& stake, Mark& mark) {
  const MarkedStake found = StakeOfPlace(chainage, place, {stake, mark != 0});
  stake = found.stake;
  if (found.afterChain != (mark != 0)) mark = found.afterChain ? 1 : 0;
}
