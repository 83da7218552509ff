/*
 * Makes records at steps along a line and measures from each, square to the line, to a contour.
 * ContourStakes turns distances into chainages and ComputeOffset turns them back, so both need the
 * same ContourStart.
 */
#include "ferrana/elements/tools/contour_offset.h"

#include <algorithm>

#include "ferrana/cadutil/steps.h"
#include "ferrana/model/chainage.h"

namespace {

bool IsSameChain(const KdGeCurve& first, const KdGeCurve& second) {
  constexpr double kBulgeTolerance = 1e-9;
  return std::ranges::equal(first.vertices(), second.vertices(), [](const KdGeVertex& a, const KdGeVertex& b) {
    return a.point.isEqualTo(b.point) && std::abs(a.bulge - b.bulge) <= kBulgeTolerance;
  });
}

}  // namespace

Alignment ContourLine(const CPlaneData* plane, const KdGeCurve& polyline) {
  // A match yields the alignment of the route's own line, not of the picked polyline; the first
  // match wins.
  if (plane)
    for (const auto& route : plane->routes)
      for (const CPlaneLine* line : {&route->right, &route->left})
        if (IsSameChain(line->centreLine, polyline)) return Alignment(*line);
  return Alignment(polyline);
}

std::optional<std::vector<COffsetPoint>> ContourStakes(const ContourStart& start, double endDistance, double step) {
  const auto lengths = StepsToEnd(0, endDistance - start.distance, step);
  if (!lengths) return std::nullopt;
  std::vector<COffsetPoint> records;
  records.reserve(lengths->size());
  // From distance 20 at chainage 100 to distance 45 with step 10, the chainages are 100, 110, 120
  // and 125.
  for (const double length : *lengths) records.emplace_back().stake = start.stake + length;
  return records;
}

bool ComputeOffset(COffsetPoint& record, const Alignment& line, const KdGeCurve& contour, const ContourStart& start) {
  // With that start, chainage 110 gives distance 110 - 100 + 20 = 30.
  const auto onLine = line.FrameAt(record.stake - start.stake + start.distance);
  const auto onContour = onLine ? GetFootSquareTo(*onLine, contour) : std::nullopt;
  if (!onContour) return false;
  record.position = onLine->point;
  record.SetOffset(*onContour, onLine->point.distanceTo(*onContour));
  return true;
}
