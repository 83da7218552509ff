// How a record that the designer places by a point gets its chainage.
#pragma once

#include <cmath>

#include "ferrana/model/chainage.h"

// Gives a record the chainage of the foot of `point`. Its mark, a whole number or a double, changes only where it would
// name the other place of a chainage that occurs twice. False, with nothing changed, for a line without length.
template <class Mark>
bool PlaceAtFoot(const LineChainage& chainage, const KdGePoint3d& point, double& stake, Mark& mark) {
  const auto foot = chainage.Project(point);
  if (!foot) return false;
  stake = foot->stake;
  const double miss = chainage.DistanceAtStake(stake, mark != 0) - chainage.DistanceAtStake(stake, foot->afterChain);
  if (std::abs(miss) > LineChainage::kResolution) mark = foot->afterChain ? 1 : 0;
  return true;
}
