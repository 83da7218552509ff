// When a line changes, its elements can keep their place in the plan and take their chainage from it.
#pragma once

#include "ferrana/plane/drawing/staked_line.h"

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

// The other way round: `current` while the chainage still names its foot, else the chainage's point. Off the line that
// lies on the line's extension, so an element that the designer has sent there is not fetched back by the next update.
KdGePoint3d PlaceOfStake(const LineChainage& chainage, const MarkedStake& stake, const KdGePoint3d& current);

// Gives a record's chainage and its mark, which is a whole number or a double, that value.
template <class Mark>
void FollowPlace(const LineChainage& chainage, const KdGePoint3d& place, double& stake, Mark& mark) {
  const MarkedStake found = StakeOfPlace(chainage, place, {stake, mark != 0});
  stake = found.stake;
  if (found.afterChain != (mark != 0)) mark = found.afterChain ? 1 : 0;
}

// Before a drawing, one of an element's place and chainage follows the other.
template <class Mark>
void Reconcile(const StakedLine& staked, ElementDrawMode mode, KdGePoint3d& place, double& stake, Mark& mark) {
  if (KeepsPlace(mode, staked.config))
    FollowPlace(staked.chainage, place, stake, mark);
  else
    place = PlaceOfStake(staked.chainage, {stake, mark != 0}, place);
}

// The same for a place in a key/value list, where an element that was never drawn has none.
template <class Mark>
void Reconcile(const StakedLine& staked, ElementDrawMode mode, CTQPairArray& pairs, const std::string& key,
               double& stake, Mark& mark) {
  auto place = pairs.GetPoint(key);
  if (!place) return;
  Reconcile(staked, mode, *place, stake, mark);
  pairs.SetPoint(key, *place);
}
