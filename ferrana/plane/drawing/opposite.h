// The distance along one line of a route that lies square across from a place on the other.
#pragma once

#include <optional>

#include "ferrana/model/chainage.h"

// Along `other`, for a point of `line`. None when the perpendicular there does not meet it.
inline std::optional<double> DistanceOpposite(const Alignment& line, const KdGePoint3d& point, const KdGeCurve& other) {
  const auto foot = GetFootOnOtherLine(point, line, other);
  return foot ? other.distAtPoint(*foot) : std::nullopt;
}

// The same for a distance along `line`.
inline std::optional<double> DistanceOpposite(const Alignment& line, double distance, const KdGeCurve& other) {
  const auto point = line.CentreLine().pointAtDist(distance);
  return point ? DistanceOpposite(line, *point, other) : std::nullopt;
}
