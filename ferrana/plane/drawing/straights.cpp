/*
 * Walks the point pairs of a line and turns each straight between two curves into one or two
 * distances; an end that is not found on the centre line adds none.
 */
#include "ferrana/plane/drawing/straights.h"

std::vector<double> LabelDistances(const CPlaneLine& line, const StraightLabelling& labelling) {
  std::vector<double> distances;
  const auto add = [&](const KdGePoint3d& end, double further) {
    if (const auto distance = line.centreLine.distAtPoint(end)) distances.push_back(*distance + further);
  };

  for (std::size_t i = 1; i < line.nodes.size(); ++i) {
    const KdGePoint3d &start = line.nodes[i - 1].curve.hz, &end = line.nodes[i].curve.zh;
    const double length = start.distanceTo(end);
    // With a limit of 200, a straight that rounding makes a hair longer still gets one label, at
    // 100.
    if (length > labelling.longStraight + KdGeContext::gTol.equalPoint) {
      add(start, labelling.inset);
      add(end, -labelling.inset);
    } else {
      add(start, length / 2);
    }
  }
  return distances;
}
