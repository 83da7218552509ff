// The drawing of one line: its straights, arcs and transition curves, and at each intersection point the tangents, a
// circle, the name and the curve's data.
#include "ferrana/cadutil/pen.h"
#include "ferrana/model/plane_curve.h"
#include "ferrana/plane/drawing/curve_labels.h"
#include "ferrana/plane/drawing/layers.h"
#include "korvo/editor/input.h"

namespace {

// Made with the first line, so that every plan lists them in the same order and with the same colours.
constexpr Layer kPlanLayers[] = {kLineSpacingLayer, kEndTextLayer,  kEndLeaderLayer,    kCoordTextLayer,
                                 kCoordLeaderLayer, kStakeLayer,    kFeaturePointLayer, kNodeLayer,
                                 kNodeNameLayer,    kCurveDataLayer};

struct LinePens {
  Pen straights, arcs, spirals, circles, tangents, names, data;
};

LinePens MakePens(CPlaneLine& line) {
  KdDbDatabase& drawing = *kddbWorkingDatabase();
  const Pen track = Pen().On(EnsureLayer(drawing, line.LayerName(), kCentreLineColor));
  for (const Layer& layer : kPlanLayers) EnsureLayer(drawing, layer);

  const Pen labels(line.labelIds);
  return {.straights = track.For(line.straightIds),
          .arcs = track.For(line.arcIds),
          .spirals = track.For(line.spiralIds),
          .circles = Pen(line.circleIds).On(kNodeLayer),
          .tangents = labels.On(kNodeLayer),
          .names = labels.On(kNodeNameLayer),
          .data = labels.On(kCurveDataLayer)};
}

void DrawCurve(const LinePens& pens, const PlaneCurve& curve) {
  if (curve.arc.sweep != 0) pens.arcs.Arc(curve.arc);
  if (curve.design.l1 > 0) pens.spirals.Polyline(curve.EntryPoints());
  if (curve.design.l2 > 0) pens.spirals.Polyline(curve.ExitPoints());
}

void LabelCurve(const LinePens& pens, const CPlaneConfig& config, const CPlaneLine& line, const PlaneCurve& curve,
                const std::string& name) {
  DrawCurveName(pens.names, config, line, curve, name);
  DrawCurveData(pens.data, config, line, curve, name);
  pens.tangents.Line(curve.elements.zh, curve.point);
  pens.tangents.Line(curve.point, curve.elements.hz);
}

void DrawIntersectionPoints(const LinePens& pens, const CPlaneConfig& config, CPlaneLine& line) {
  const std::vector<std::string> names = line.NodeNames();
  std::int64_t number = line.firstNodeNumber;
  for (std::size_t i = 0; i < line.nodes.size(); ++i) {
    CPlaneNode& node = line.nodes[i];
    node.circleId = {};
    if (!line.IsInnerNode(i) || node.IsFork()) continue;

    node.circleId = pens.circles.Circle(node.position, config.GetNodeCircleRadius());
    if (const auto curve = line.CurveAt(i)) {
      if (curve->transitionsOverlap) kdutPrintf(Text(Str::RadiusTooSmall), number);
      DrawCurve(pens, *curve);
      LabelCurve(pens, config, line, *curve, names[i]);
    } else {
      DrawCornerName(pens.names, config, node.position, names[i]);
    }
    ++number;
  }
}

void DrawStraights(const Pen& pen, std::vector<CPlaneNode>& nodes) {
  for (std::size_t i = 1; i < nodes.size(); ++i)
    nodes[i - 1].outgoingId = nodes[i].incomingId = pen.Line(nodes[i - 1].curve.hz, nodes[i].curve.zh);
}

}  // namespace

void CPlaneLine::CalcAndDraw(const CPlaneConfig& config) {
  Calc();
  if (nodes.empty()) return;

  const LinePens pens = MakePens(*this);
  DrawIntersectionPoints(pens, config, *this);
  DrawStraights(pens.straights, nodes);
}
