/*
 * Builds lists of evenly spaced places; StepsToEnd takes the list of StepsBetween and closes it
 * with the far bound.
 */
#include "ferrana/cadutil/steps.h"

#include <algorithm>
#include <cmath>

std::optional<std::vector<double>> StepsBetween(double from, double to, double step) {
  constexpr double kSmallestStep = 0.001, kMostSteps = 200'000;
  const double steps = (to + kSamePlace - from) / step;
  // Written as a negation so that a NaN count is refused too.
  if (!std::isfinite(step) || step < kSmallestStep || !(steps <= kMostSteps)) return std::nullopt;

  std::vector<double> distances;
  // From 0 to 10 by 3 gives 0, 3, 6, 9; StepsToEnd then adds 10.
  for (int i = 0; i <= steps; ++i) distances.push_back(std::min(from + i * step, to));
  return distances;
}

std::optional<std::vector<double>> StepsToEnd(double from, double to, double step) {
  auto distances = StepsBetween(from, to, step);
  if (distances && !distances->empty() && distances->back() < to - kSamePlace) distances->push_back(to);
  return distances;
}
