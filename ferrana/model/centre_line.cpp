// Turns the points of a line into its curve elements and its centre line.
#include <ranges>

#include "ferrana/model/plane_curve.h"
#include "ferrana/model/plane_line.h"

namespace {

// Each of the three parts brings both its ends, so the points where they meet are repeated.
void AppendCurve(std::vector<KdGeVertex>& vertices, const PlaneCurve& curve) {
  const std::vector<KdGePoint3d> entry = curve.EntryPoints(), exit = curve.ExitPoints();
  vertices.push_back({curve.elements.zh});
  for (const KdGePoint3d& point : entry) vertices.push_back({point});
  // The bulge, the tangent of a quarter of the sweep, shapes the segment from HY to YH; a sweep of
  // 90 degrees gives about 0.414. The other vertices get none, so the transitions run as chords.
  vertices.push_back({curve.elements.hy, std::tan(curve.arc.sweep / 4)});
  vertices.push_back({curve.elements.yh});
  // The exit points run from HZ back to YH, so they are reversed to follow the line.
  for (const KdGePoint3d& point : exit | std::views::reverse) vertices.push_back({point});
}

}  // namespace

std::optional<PlaneCurve> CPlaneLine::CurveAt(std::size_t index) const {
  if (!IsInnerNode(index)) return std::nullopt;
  return ComputeCurve(nodes[index - 1].position, nodes[index].position, nodes[index + 1].position,
                      CurveDesign::Of(nodes[index]));
}

// Must run again after the nodes change: it refreshes both the centre line and each node's curve
// elements, which StraightAfter reads.
void CPlaneLine::Calc() {
  std::vector<KdGeVertex> vertices;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    CPlaneNode& node = nodes[i];
    if (const auto curve = CurveAt(i)) {
      node.curve = curve->elements;
      AppendCurve(vertices, *curve);
      continue;
    }
    // An inner node without a curve becomes a plain corner; at an end of the line all four curve
    // points fall on the node.
    if (IsInnerNode(i))
      node.curve = ComputeCorner(nodes[i - 1].position, node.position, nodes[i + 1].position);
    else
      node.curve.zh = node.curve.hy = node.curve.yh = node.curve.hz = node.position;
    vertices.push_back({node.position});
  }
  centreLine = KdGeCurve::polyline(std::move(vertices));
}

// With nodes 500 apart, t2 of 120 and t1 of 150, 230 remains; a negative result means that the
// tangents overlap. A `front` without a following node throws.
double StraightAfter(const CPlaneLine& line, std::size_t front) {
  const CPlaneNode &from = line.nodes.at(front), &to = line.nodes.at(front + 1);
  const double tangentAfter = line.IsInnerNode(front) ? from.curve.t2 : 0;
  const double tangentBefore = line.IsInnerNode(front + 1) ? to.curve.t1 : 0;
  return from.position.distanceTo(to.position) - tangentAfter - tangentBefore;
}
