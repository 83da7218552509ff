// Where two chains meet; private to this folder.
#pragma once

#include <vector>

#include "korvo/geometry/chain.h"

namespace geometry {

// A chain of some length, and whether its ends are prolonged.
struct Operand {
  const Chain& chain;
  bool extend;
};

// In their order along `a`.
std::vector<KdGePoint3d> intersections(const Operand& a, const Operand& b);

bool meet(const Segment& a, const Segment& b);

}  // namespace geometry
