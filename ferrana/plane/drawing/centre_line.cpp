// The drawing of one line: its straights, arcs and transition curves, and at each intersection point the tangents, a
// circle, the name and the curve's data.
#include "ferrana/plane/drawing/curve_drawing.h"
#include "ferrana/plane/drawing/layers.h"
#include "korvo/editor/input.h"

namespace {

// Made with the first line, so that every plan lists them in the same order and with the same colours.
constexpr Layer kPlanLayers[] = {kLineSpacingLayer, kEndTextLayer,  kEndLeaderLayer,    kCoordTextLayer,
                                 kCoordLeaderLayer, kStakeLayer,    kFeaturePointLayer, kNodeLayer,
                                 kNodeNameLayer,    kCurveDataLayer};

CurvePens MakeCurvePens(const Pen& track, CPlaneLine& line) {
  const Pen labels(line.labelIds);
  return {.arcs = track.For(line.arcIds),
          .spirals = track.For(line.spiralIds),
          .circles = Pen(line.circleIds).On(kNodeLayer),
          .tangents = labels.On(kNodeLayer),
          .names = labels.On(kNodeNameLayer),
          .data = labels.On(kCurveDataLayer)};
}

void DrawIntersectionPoints(const CurvePens& pens, const CPlaneConfig& config, CPlaneLine& line) {
  const std::vector<std::string> names = line.NodeNames();
  std::int64_t number = line.firstNodeNumber;
  for (std::size_t i = 0; i < line.nodes.size(); ++i) {
    CPlaneNode& node = line.nodes[i];
    node.circleId = {};
    if (!line.IsInnerNode(i) || node.IsFork()) continue;

    const auto curve = line.CurveAt(i);
    if (curve && curve->transitionsOverlap) kdutPrintf(Text(Str::RadiusTooSmall), number);
    node.circleId = DrawIntersectionPoint(pens, config, line, node.position, curve, names[i]);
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

  KdDbDatabase& drawing = *kddbWorkingDatabase();
  const Pen track = Pen().On(EnsureLayer(drawing, LayerName(), kCentreLineColor));
  for (const Layer& layer : kPlanLayers) EnsureLayer(drawing, layer);

  DrawIntersectionPoints(MakeCurvePens(track, *this), config, *this);
  DrawStraights(track.For(straightIds), nodes);
}
