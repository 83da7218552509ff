// Left and right, as seen in the direction of travel.
#pragma once

#include "korvo/geometry/point.h"

enum class Side { Left = 0, Right = 1 };

constexpr Side Opposite(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

// The factor of an angle that turns to that side: +1 for the left, -1 for the right.
constexpr double TurnSign(Side side) { return side == Side::Left ? 1 : -1; }

// The unit vector square to `direction` on that side.
inline KdGeVector3d SideNormal(const KdGeVector3d& direction, Side side) {
  return direction.normal().left() * TurnSign(side);
}
