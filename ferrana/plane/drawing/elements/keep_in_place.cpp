#include "ferrana/plane/drawing/elements/keep_in_place.h"

namespace {

// Rounding moves a negative chainage by up to one and a half units.
bool Agree(double a, double b) { return std::abs(a - b) < 2 * LineChainage::kResolution; }

}  // namespace

MarkedStake StakeOfPlace(const LineChainage& chainage, const KdGePoint3d& place, const MarkedStake& current) {
  const auto found = chainage.Project(place);
  if (!found) return current;

  const double distance = chainage.DistanceAtStake(current.stake, current.afterChain);
  const bool samePlace = Agree(distance, chainage.DistanceAtStake(found->stake, found->afterChain));
  // The point of a broken chain has two chainages, and the projection gives the one before it.
  const bool sameCount = Agree(current.stake, found->stake) ||
                         Agree(current.stake, chainage.ExactStakeAtDistance(distance + LineChainage::kResolution));
  return samePlace && sameCount ? current : *found;
}

KdGePoint3d PlaceOfStake(const LineChainage& chainage, const MarkedStake& stake, const KdGePoint3d& current) {
  if (StakeOfPlace(chainage, current, stake).stake == stake.stake) return current;
  const auto point = chainage.ExtendedPointAt(stake.stake, stake.afterChain);
  return point && point->isFinite() ? *point : current;
}
