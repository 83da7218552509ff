// The labels at the main points of each curve, with their chainages: ZH, HY, YH and HZ, or ZY and YZ for a plain arc.
#include "ferrana/cadutil/number_text.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/layers.h"
#include "ferrana/plane/drawing/staked_line.h"

namespace {

// A main point is a vertex of the centre line. Its label stands square to the segment this far before it.
constexpr double kJustBefore = 0.001;

struct FeaturePoint {
  std::string name;
  KdGePoint3d point;
};

std::vector<FeaturePoint> FeaturePointsOf(const CPlaneNode& node, const CPlaneConfig& config) {
  const CurveElements& curve = node.curve;
  if (curve.length == 0) return {};
  if (node.l1 <= 0 && node.l2 <= 0) return {{"ZY", curve.zh}, {"YZ", curve.hz}};
  if (!config.labelHyYh) return {{"ZH", curve.zh}, {"HZ", curve.hz}};
  return {{"ZH", curve.zh}, {"HZ", curve.hz}, {"HY", curve.hy}, {"YH", curve.yh}};
}

// ZH 右SSK1+234.567, or only ZH+234.567.
std::string FeatureText(const StakedLine& staked, const std::string& name, double stake) {
  const int decimals = staked.config.curveDecimals;
  if (staked.config.kilometresAtFeaturePoints)
    return name + " " + FormatLineStakeText(staked.route, staked.config, staked.side, stake, decimals);

  const std::string metres = FormatFixed(std::fmod(RoundToDecimals(decimals, stake), 1000), decimals);
  return name + (metres.starts_with('-') ? "" : "+") + metres;
}

void DrawFeatureMark(const Pen& pen, const CPlaneConfig& config, const std::string& text, const KdGePoint3d& point,
                     const KdGeVector3d& direction, Side side) {
  const double height = config.GetDigitHeight();
  const KdGeVector3d outwards = SideNormal(direction, side);
  pen.Line(point, point + outwards * (config.featureLabelLength * config.ScaleFactor()));
  pen.Text(text, point + (outwards - direction) * height, OutwardLayout(direction, side, height));
}

void DrawNodeFeaturePoints(const Pen& pen, const StakedLine& staked, const CPlaneNode& node) {
  // A single line has them inside its curves, across from the curve's data.
  const Side side = staked.line.TrackSide().value_or(node.curve.turnsLeft ? Side::Left : Side::Right);
  const KdGeCurve& centreLine = staked.line.centreLine;
  for (const auto& [name, point] : FeaturePointsOf(node, staked.config)) {
    const auto distance = centreLine.distAtPoint(point);
    if (!distance) continue;
    const KdGeVector3d direction = centreLine.firstDerivAtDist(std::max(*distance - kJustBefore, 0.0)).value_or(kXAxis);
    DrawFeatureMark(pen, staked.config, FeatureText(staked, name, staked.chainage.StakeAtDistance(*distance)), point,
                    direction, side);
  }
}

void DrawLineFeaturePoints(const StakedLine& staked) {
  const Pen pen = Pen(staked.route.drawnIds).On(kFeaturePointLayer);
  for (std::size_t i = 1; staked.line.IsInnerNode(i); ++i) DrawNodeFeaturePoints(pen, staked, staked.line.nodes[i]);
}

}  // namespace

void CPlaneRoute::DrawFeaturePoints(const CPlaneConfig& config) {
  for (const Side side : {Side::Right, Side::Left}) DrawLineFeaturePoints(StakedLine::Of(*this, config, side));
}
