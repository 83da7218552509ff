// The shape of a crossover's tracks, for its drawing and for the drag that places it.
#pragma once

#include <optional>
#include <string>

#include "ferrana/model/plan_elements.h"
#include "korvo/geometry/curve.h"

// α = arctan(1 / N) of the turnout number N. None unless the text is a positive number.
std::optional<double> TurnoutAngle(const std::string& turnoutNumber);

// The unit direction in which a track leaves a line with that tangent: at `angle` to it, forwards or backwards, and
// towards the line's left or right.
KdGeVector3d CrossoverHeading(const KdGeVector3d& tangent, CrossoverDirection direction, double angle);

// The main line along which the chainage of a crossover that starts on `line` is counted.
constexpr Side StakedSide(LinePosition line) { return line == LinePosition::Left ? Side::Left : Side::Right; }

// Where a track begins, and the lines that it connects. A line that is missing is the curve without vertices.
struct CrossoverSite {
  KdGePoint3d start;
  KdGeVector3d tangent;  // of the main line at or opposite the start
  KdGeCurve startLine, endLine;
};

struct CrossoverTrack {
  KdGeCurve shape;
  double span;  // the length of its straight part
};

// One track of a single or scissors crossover: a straight at the turnout angle. Where it runs between a main line and
// a stop or turn-back line and joins that by a curve, an arc that is tangent to both comes before or after it.
// None when it does not meet its end line, or has no room for the arc.
std::optional<CrossoverTrack> ComputeCrossoverTrack(const CCrossover& crossover, const CrossoverSite& site);

// The track of a shortened crossover, to a parallel line `spacing` away: straight, arc, straight, counter-arc,
// straight. Where the three straights alone cross more than the spacing there is nothing to shorten, and it is a single
// straight. None when its lengths and radii have no solution at all.
std::optional<KdGeCurve> ComputeShortenedTrack(const CCrossover& crossover, const CrossoverSite& site, double spacing);
