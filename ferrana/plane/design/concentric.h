// Giving a curve of one line of a route the centre of the curve beside it on the other line.
#pragma once

#include <optional>
#include <variant>

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plane_line.h"

// The spacing of the lines before and after the curves at two inner points, or the message that says why these cannot
// be concentric.
std::variant<double, Str> SpacingAtCurves(const CPlaneLine& baseLine, std::size_t base, const CPlaneLine& otherLine,
                                          std::size_t other);

// Of the curve at `distance` on that side of the base curve, to the nearest metre. None when it can be no curve's.
std::optional<int> ConcentricRadius(const CPlaneNode& base, Side side, double distance);
