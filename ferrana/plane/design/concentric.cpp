/*
 * Measures the spacing of two lines at a pair of curves, and derives from a spacing the radius
 * that shares the base curve's centre. Both points given to SpacingAtCurves must be inner ones,
 * since the legs are read from their neighbours.
 */
#include "ferrana/plane/design/concentric.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/model/limits.h"
#include "ferrana/plane/design/curve_pair.h"

namespace {

constexpr double kSpacingTolerance = 0.001;

}  // namespace

std::variant<double, Str> SpacingAtCurves(const CPlaneLine& baseLine, std::size_t base, const CPlaneLine& otherLine,
                                          std::size_t other) {
  if (baseLine.nodes[base].curve.turnsLeft != otherLine.nodes[other].curve.turnsLeft) return Str::TurnsDiffer;

  const auto a = PairLegs::Of(baseLine, base, base, PairOrder::WithLine);
  const auto b = PairLegs::Of(otherLine, other, other, PairOrder::WithLine);
  if (!a.In().isCodirectionalTo(b.In()) || !a.Out().isCodirectionalTo(b.Out())) return Str::CurveEndsNotParallel;

  const double before = DistancePointToLine(b.before, a.first, b.first);
  const double after = DistancePointToLine(b.after, a.first, b.first);
  constexpr double kRounding = KdGeContext::gTol.equalPoint;
  // The rounding allowance keeps a difference of just 0.001 acceptable. Lines that coincide have
  // no spacing and are refused with the same message.
  if (std::abs(before - after) > kSpacingTolerance + kRounding || before <= kRounding) return Str::SpacingsDiffer;
  return before;
}

std::optional<int> ConcentricRadius(const CPlaneNode& base, Side side, double distance) {
  // The left of a left-hand curve is its inside, where the radius shrinks: 300 with 4.5 gives 296
  // inside and 305 outside.
  const bool isInside = (side == Side::Left) == base.curve.turnsLeft;
  // A spacing of half metres must round the same way in whatever direction the line runs.
  const double radius = std::round(base.radius + (isInside ? -distance : distance) + KdGeContext::gTol.equalPoint);
  if (radius < 1 || !IsPlausibleRadius(radius)) return std::nullopt;
  return static_cast<int>(radius);
}
