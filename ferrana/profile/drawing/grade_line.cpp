// The designed grade line in the graph: grades, vertical curves with their tangents, and the grade-change points.
#include "ferrana/profile/model/grade_line.h"

#include <fmt/printf.h>

#include "ferrana/profile/drawing/profile_sheet.h"
#include "ferrana/profile/model/vertical_data.h"

namespace {

constexpr Layer kGradeLayer{Str::LayerVerticalCurve, KdColor::Green};
constexpr Layer kTangentLayer{Str::LayerVerticalTangent, KdColor::Yellow};
constexpr Layer kPointLayer{Str::LayerVerticalNode, KdColor::Red};
constexpr Layer kNumberLayer{Str::LayerGradePointLabel, KdColor::Magenta};

// On the side away from the curve.
void DrawNumber(const ProfileSheet& sheet, const Pen& pen, const CVerticalNode& node, std::size_t index) {
  const double height = sheet.BodyTextHeight();
  pen.Text(fmt::sprintf("N-%d", index), sheet.At(node.point) + kYAxis * (node.curve.isSag ? -height : height),
           {.height = height, .align = TextAlign::Centered, .widthFactor = kNarrowText});
}

}  // namespace

void CVerticalData::DrawGradeLine(const ProfileSheet& sheet) {
  SettleGradeLine(OwnLine(), sheet.config, route.Line(OwnSide()).centreLine.length());
  const VerticalCurveShapes shapes = ComputeGradeLine(OwnLine(), ChainageOf(OwnSide()), sheet.hf);
  // The other line shows only in the bands, but its own sheet may have another scale.
  const Side other = Opposite(OwnSide());
  ComputeGradeLine(Line(other), ChainageOf(other), sheet.hf);

  const Pen grades = sheet.pen.On(kGradeLayer), tangents = sheet.pen.On(kTangentLayer);
  const Pen points = sheet.pen.On(kPointLayer), numbers = sheet.pen.On(kNumberLayer);
  auto& nodes = OwnLine().nodes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    CVerticalNode& node = nodes[i];
    const KdGePoint3d at = sheet.At(node.point), entry = sheet.At(node.curve.zh);
    const bool inner = i > 0 && i + 1 < nodes.size();

    if (!shapes[i].empty()) grades.Polyline(shapes[i]);
    if (i > 0) node.incomingId = nodes[i - 1].outgoingId = grades.Line(sheet.At(nodes[i - 1].curve.hz), entry);
    if (inner) {
      tangents.Line(entry, at);
      tangents.Line(at, sheet.At(node.curve.hz));
    }
    node.circleId = points.Circle(at, sheet.config.GetNodeCircleRadius());
    if (inner && sheet.config.showNodeNumbers) DrawNumber(sheet, numbers, node, i);
  }
}
