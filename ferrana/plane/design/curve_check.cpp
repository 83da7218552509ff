#include "ferrana/plane/design/curve_check.h"

#include <fmt/printf.h>

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plane_curve.h"

namespace {

constexpr int kShortestArcOfTypeA = 25, kShortestArc = 20;

std::string CheckArcLength(const CPlaneConfig& config, const CPlaneNode& node) {
  const int shortest = config.vehicleType == VehicleType::A ? kShortestArcOfTypeA : kShortestArc;
  const double length = CurveDesign::Of(node).ArcLength(node.curve.deflection);
  if (length >= shortest - KdGeContext::gTol.equalPoint) return {};
  return fmt::sprintf(Text(Str::CircularCurveTooShort), length, shortest);
}

void CheckLine(std::vector<std::string>& findings, const CPlaneConfig& config, const CPlaneRoute& route, Side side) {
  const CPlaneLine& line = route.Line(side);
  const bool isLeft = side == Side::Left;
  std::int64_t number = line.firstNodeNumber;
  for (std::size_t i = 0; i < line.nodes.size(); ++i) {
    const CPlaneNode& node = line.nodes[i];
    if (!line.IsInnerNode(i) || node.IsFork()) continue;

    const std::string heading =
        fmt::sprintf("\n%s %s %s%d:%s", route.name, Text(isLeft ? Str::LeftLine : Str::RightLine),
                     Text(Str::IntersectionPoint), number++, isLeft ? "\n" : "");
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
