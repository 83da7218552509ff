/*
 * Turns the named points of a node into distances along the centre line, listed in a fixed order
 * rather than by distance.
 */
#include "ferrana/model/main_points.h"

#include "ferrana/cadutil/strings.h"

std::vector<NamedDistance> MainPointsOf(const CPlaneNode& node, const KdGeCurve& centreLine) {
  std::vector<NamedDistance> points;
  const auto add = [&](const KdGePoint3d& point, Str name) {
    // Tests whether there is a distance, not its value, so a point at distance 0 is listed.
    if (const auto distance = centreLine.distAtPoint(point)) points.push_back({*distance, Text(name)});
  };
  if (node.IsFork()) {
    add(node.position, Str::ForkPoint);
  } else {
    add(node.curve.zh, Str::PointZH);
    add(node.curve.hz, Str::PointHZ);
    add(node.curve.hy, Str::PointHY);
    add(node.curve.yh, Str::PointYH);
  }
  return points;
}
