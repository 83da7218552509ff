/*
 * Gathers findings as texts, walking each line from its first point to its last. At each point the
 * straight before it is checked first, then the point's own radius, transitions and arc. The
 * deflections are read from the nodes as they stand, so the lines must have been calculated.
 */
#include "ferrana/plane/design/curve_check.h"

#include <fmt/printf.h>

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plane_curve.h"

namespace {

constexpr int kShortestArcOfTypeA = 25, kShortestArc = 20;

// Empty when there is no objection. An arc of 22 passes unless the vehicles are of type A, and one
// that misses the limit by mere rounding passes too.
std::string CheckArcLength(const CPlaneConfig& config, const CPlaneNode& node) {
  const int shortest = config.vehicleType == VehicleType::A ? kShortestArcOfTypeA : kShortestArc;
  const double length = CurveDesign::Of(node).ArcLength(node.curve.deflection);
  if (length >= shortest - KdGeContext::gTol.equalPoint) return {};
  return fmt::sprintf(Text(Str::CircularCurveTooShort), length, shortest);
}

// A finding names the route and the line, and on a left line stands on a line of its own.
struct LineHeading {
  std::string name;
  const char* lineBreak;
};

// The curves at two neighbouring points, or a curve and an end of the line, whose tangents overlap: the straight
// between them is negative.
std::string CheckStraight(const CPlaneLine& line, std::size_t front, const std::vector<std::string>& names,
                          const LineHeading& heading) {
  // Curves that just touch pass. A straight of -1.25 is reported as an overlap of 1.250.
  const double straight = StraightAfter(line, front);
  if (straight >= -kLengthResolution) return {};
  return fmt::sprintf("\n%s %s与%s:%s切线重叠%.3fm", heading.name, names[front], names[front + 1], heading.lineBreak,
                      -straight);
}

void CheckLine(std::vector<std::string>& findings, const CPlaneConfig& config, const CPlaneRoute& route, Side side) {
  const CPlaneLine& line = route.Line(side);
  const bool isLeft = side == Side::Left;
  const LineHeading lineHeading{route.name + " " + Text(isLeft ? Str::LeftLine : Str::RightLine), isLeft ? "\n" : ""};
  const std::vector<std::string> names = line.NodeNames();
  std::int64_t number = line.firstNodeNumber;
  for (std::size_t i = 0; i < line.nodes.size(); ++i) {
    // Comes before the skip below, so that straights next to a fork or an end of the line are
    // checked too.
    if (i > 0)
      if (std::string overlap = CheckStraight(line, i - 1, names, lineHeading); !overlap.empty())
        findings.push_back(std::move(overlap));
    const CPlaneNode& node = line.nodes[i];
    if (!line.IsInnerNode(i) || node.IsFork()) continue;

    // Built even when nothing is objected to, because it advances the number. Forks and ends take
    // none: from 5, an inner point, a fork and an inner point give 5 and 6 to the inner ones.
    const std::string heading =
        fmt::sprintf("\n%s %s%d:%s", lineHeading.name, Text(Str::IntersectionPoint), number++, lineHeading.lineBreak);
    for (const std::string& objection :
         {config.CheckRadius(node.radius), config.CheckTransitionLength(node.radius, node.l1),
          config.CheckTransitionLength(node.radius, node.l2), CheckArcLength(config, node)})
      if (!objection.empty()) findings.push_back(heading + objection);
  }
}

}  // namespace

std::vector<std::string> CheckCurves(const CPlaneConfig& config, const CPlaneRoute& route) {
  std::vector<std::string> findings;
  for (const Side side : {Side::Right, Side::Left}) CheckLine(findings, config, route, side);
  return findings;
}
