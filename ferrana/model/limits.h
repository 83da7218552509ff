// The bounds beyond which a typed number is a mistake rather than a design. NaN and infinity lie beyond all of them.
#pragma once

#include <cmath>
#include <limits>

#include "korvo/geometry/point.h"

// In metres. Survey coordinates with a zone number reach 4e7.
inline constexpr double kMaxCoordinate = 1e8, kMaxStake = 1e8, kMaxRadius = 1e6, kMaxTransitionLength = 1e4;

// A longer line comes from a mistyped point. What stands at regular steps along it would fill the memory.
inline constexpr double kMaxLineLength = 1e6;

inline bool IsPlausiblePosition(const KdGePoint3d& point) {
  return std::abs(point.x) <= kMaxCoordinate && std::abs(point.y) <= kMaxCoordinate;
}
inline bool IsPlausibleStake(double stake) { return std::abs(stake) <= kMaxStake; }
constexpr bool IsPlausibleRadius(double radius) { return radius >= 0 && radius <= kMaxRadius; }
constexpr bool IsPlausibleTransition(double length) { return length >= 0 && length <= kMaxTransitionLength; }

// The values that a field takes, both ends included: its editor and its column in a CSV file check the same range.
struct ValueRange {
  double minimum = std::numeric_limits<double>::lowest(), maximum = std::numeric_limits<double>::max();

  constexpr bool Contains(double value) const { return value >= minimum && value <= maximum; }
};

// The widths of a station's platforms and its effective length, in metres.
inline constexpr ValueRange kPlatformSizeRange{0, 9999};
