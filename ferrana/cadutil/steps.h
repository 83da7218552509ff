// Places at regular distances along a line.
#pragma once

#include <optional>
#include <vector>

// Distances closer than this are one place: it is the resolution of a chainage.
inline constexpr double kSamePlace = 1e-4;

// from, from + step ... as far as `to`; empty when `to` lies before `from`. None for a step that is not finite, is
// below a millimetre, or would give more places than a list can usefully hold.
std::optional<std::vector<double>> StepsBetween(double from, double to, double step);
// The same, and then `to` itself unless the last step has reached it.
std::optional<std::vector<double>> StepsToEnd(double from, double to, double step);
