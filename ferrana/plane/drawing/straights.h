// The straights of a line, and the places along them at which they are labelled.
#pragma once

#include <vector>

#include "ferrana/model/plane_line.h"

// A straight longer than `longStraight` is labelled twice, `inset` from either end; any other once, in its middle.
struct StraightLabelling {
  double longStraight, inset;
};

// As distances along the centre line. A straight runs from one point's HZ to the next point's ZH.
std::vector<double> LabelDistances(const CPlaneLine& line, const StraightLabelling& labelling);
