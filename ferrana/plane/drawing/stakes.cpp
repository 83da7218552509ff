// The chainage as the plan shows it: a tick at every whole hundred, a label at every broken chain and at both ends of
// each line. All of it is read from the line's LineChainage, so the drawing cannot disagree with a query.
#include "ferrana/cadutil/sections.h"
#include "ferrana/model/limits.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/layers.h"
#include "ferrana/plane/drawing/office_chains.h"
#include "ferrana/plane/drawing/staked_line.h"

namespace {

constexpr Layer kChainLeaderLayer{"断链标注线", KdColor::ByBlock};
constexpr Layer kChainTextLayer{"断链标注文字", KdColor::Cyan};

constexpr double kTickSpacing = 100;
constexpr double kTickTextGap = 0.2;  // in text heights

using Tick = LineChainage::Hundred;

// The ends of the line and its chains have their labels instead of a tick. Only a hundred to which a chain jumps
// forwards gets both, since it occurs nowhere else.
std::vector<Tick> ComputeTicks(const LineChainage& chainage) {
  constexpr double kMargin = LineChainage::kResolution;
  const double length = chainage.CentreLine().length();
  if (!(length <= kMaxLineLength)) return {};
  std::vector<Tick> ticks = chainage.WholeHundreds(0, length);
  std::erase_if(ticks, [&](const Tick& tick) { return tick.distance < kMargin || tick.distance > length - kMargin; });
  for (const auto& [from, to, firstStake, jump] : chainage.Stretches()) {
    const auto labelled = [&](const Tick& tick) {
      const bool landing = jump > 0 && std::abs(tick.hundreds * kTickSpacing - firstStake) < kMargin;
      return std::abs(tick.distance - from) < kMargin && jump != 0 && !landing;
    };
    std::erase_if(ticks, labelled);
  }
  return ticks;
}

void DrawStakeTick(const Pen& pen, const StakedLine& staked, const Tick& tick, double length, double textHeight) {
  const auto point = staked.line.centreLine.pointAtDist(tick.distance);
  const auto direction = staked.line.centreLine.firstDerivAtDist(tick.distance);
  if (!point || !direction) return;

  const KdGeVector3d outwards = SideNormal(*direction, staked.side);
  const KdGePoint3d end = *point + outwards * length;
  pen.Line(*point, end);
  pen.Text(tick.Label(staked.route.right.stakePrefix), end + outwards * (kTickTextGap * textHeight),
           OutwardLayout(*direction, staked.side, textHeight));
}

void DrawTicks(const StakedLine& staked) {
  const Pen pen = Pen(staked.route.drawnIds).On(kStakeLayer);
  const double length = staked.config.GetHundredMarkLength(), textHeight = staked.config.GetDigitHeight();
  for (const Tick& tick : ComputeTicks(staked.chainage)) DrawStakeTick(pen, staked, tick, length, textHeight);
}

// The label belongs to the chain, so a chain that both lines share owns two.
void DrawChainLabel(const StakedLine& staked, CBrokenChain& chain) {
  const auto& [route, config, side, line, chainage] = staked;
  const auto point = chainage.PointOfChain(chain);
  if (!point) return;

  const double height = config.GetDigitHeight();
  DrawLeaderLabel(
      {Pen(chain.drawnIds), kChainLeaderLayer, kChainTextLayer}, line.centreLine, *point,
      {.side = side,
       .length = config.GetChainLabelLength(),
       .above = {FormatLineStakeText(route, config, side, chain.stake), height},
       .below = {FormatBrokenChainText(route, config, side, chain.stakeAfter, chain.stake - chain.stakeAfter),
                 height}});
}

// XX线路右线设计起点 over the chainage, and the coordinates.
void DrawTerminusLabel(const StakedLine& staked, Str word, const KdGePoint3d& point, double distance) {
  const auto& [route, config, side, line, chainage] = staked;
  const Pen pen(route.drawnIds);
  DrawLeaderLabel({pen, kEndLeaderLayer, kEndTextLayer}, line.centreLine, point,
                  {.side = side,
                   .length = config.GetEndLabelLength(),
                   .above = {line.name + line.DisplayName() + Text(Str::Design) + Text(word), config.GetTextHeight()},
                   .below = {FormatLineStakeText(route, config, side, chainage.StakeAtDistance(distance)),
                             config.GetDigitHeight()}});
  DrawCoordLabelAt({pen, kCoordLeaderLayer, kCoordTextLayer}, config, line.centreLine, point,
                   side == Side::Left ? CoordLabelMode::AheadLeft : CoordLabelMode::AheadRight);
}

void DrawLineStartLabel(const StakedLine& staked) {
  DrawTerminusLabel(staked, Str::StartPoint, staked.line.centreLine.startPoint(), 0);
}

void DrawLineEndLabel(const StakedLine& staked) {
  DrawTerminusLabel(staked, Str::EndPoint, staked.line.centreLine.endPoint(), staked.line.centreLine.length());
}

void DrawLineStakes(const StakedLine& staked) {
  DrawTicks(staked);
  for (CBrokenChain& chain : staked.route.FieldChains(staked.side, staked.config)) DrawChainLabel(staked, chain);
  DrawLineStartLabel(staked);
  DrawLineEndLabel(staked);
}

}  // namespace

void CPlaneRoute::DrawStakes(const CPlaneConfig& config) {
  EraseAllSectionEntities(fieldChains);
  EraseAllSectionEntities(leftFieldChains);
  DrawRightLineStakes(config);
  DrawLeftLineStakes(config);
}

void CPlaneRoute::DrawRightLineStakes(const CPlaneConfig& config) {
  if (!right.nodes.empty()) DrawLineStakes(StakedLine::Of(*this, config, Side::Right));
}

void CPlaneRoute::DrawLeftLineStakes(const CPlaneConfig& config) {
  PlaceOfficeChains(*this, config);
  if (left.nodes.size() < 2) return;

  const StakedLine staked = StakedLine::Of(*this, config, Side::Left);
  DrawLineStakes(staked);
  for (CPlaneNode& node : left.nodes)
    if (node.HasOfficeChain()) DrawChainLabel(staked, node.chain);
}
