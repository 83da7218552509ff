// A bridge in the plan: an outline that follows its lines, a wing mark at each corner, and a label at its middle.
#include "ferrana/cadutil/entities.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/drawing/elements/keep_in_place.h"
#include "ferrana/plane/drawing/elements/outline.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/staked_line.h"

namespace {

constexpr Layer kBridgeLayer{"桥", KdColor::Red};
constexpr Layer kBridgeLeaderLayer{"桥标注线", KdColor::Red};
constexpr Layer kBridgeTextLayer{"桥标注文字", KdColor::Green};

constexpr char kStartKey[] = "BRIDGE_START", kEndKey[] = "BRIDGE_END";

constexpr double kWingLength = 1.5;   // metres for a bridge on one line, paper millimetres for one on several
constexpr double kLeaderMargin = 20;  // by which the leader is longer than its text, in metres
constexpr int kMiddleStakeDecimals = 1;

struct Deck {
  OutlineEdge right, left;
};

bool SpansBothLines(const CBridge& bridge) {
  return bridge.linePos == BridgeLinePos::Double || bridge.linePos == BridgeLinePos::Triple;
}

// Whichever line carries a bridge, its chainages are the right line's.
std::optional<Deck> ComputeDeck(const CBridge& bridge, const LineRange& onRight, const KdGeCurve& leftLine) {
  const auto deck = [&](const LineRange& right, const LineRange& left) {
    return Deck{{right, Side::Right, bridge.rightWidth}, {left, Side::Left, bridge.leftWidth}};
  };
  // A bridge on one line uses the same range for both edges, so its outline encloses that line by
  // rightWidth on one side and leftWidth on the other.
  if (bridge.linePos == BridgeLinePos::Right) return deck(onRight, onRight);

  // The other positions need the stretch of the left line opposite the right one's. If there is
  // none, no deck results and DrawBridge draws nothing.
  const auto onLeft = RangeOpposite(onRight, leftLine);
  if (onLeft && bridge.linePos == BridgeLinePos::Left) return deck(*onLeft, *onLeft);
  if (onLeft && SpansBothLines(bridge)) return deck(onRight, *onLeft);
  return std::nullopt;
}

// At 45°, away from the line and from the bridge.
void DrawWings(const Pen& pen, const OutlineEdge& edge, double length) {
  const auto& [line, from, to] = edge.range;
  // The sign turns the tangent away from the deck at either end. On the right edge of a line
  // running east, the wing at `from` points south-west and the one at `to` south-east.
  for (const auto& [distance, away] : {std::pair{from, -1.0}, std::pair{to, 1.0}}) {
    const auto point = line.pointAtDist(distance);
    const auto tangent = line.firstDerivAtDist(distance);
    if (!point || !tangent) continue;
    const KdGeVector3d outwards = SideNormal(*tangent, edge.side);
    const KdGePoint3d corner = *point + outwards * edge.offset;
    pen.Line(corner, corner + (outwards + *tangent * away).normal() * length);
  }
}

// For a bridge on the left line the carrier is a range of that line, so the leader starts there,
// while the text still gives the right line's chainage. That is the mean of the two ends: 1100 for
// 1000 and 1200.
void DrawBridgeLabel(const StakedLine& staked, CBridge& bridge, const LineRange& carrier) {
  const auto middle = carrier.line.pointAtDist((carrier.from + carrier.to) / 2);
  if (!middle) return;

  const double height = staked.config.GetDigitHeight(), stake = (bridge.stake + bridge.endStake) / 2;
  const std::string text =
      bridge.name + " " + FormatLineStakeText(staked.route, staked.config, Side::Right, stake, kMiddleStakeDecimals);
  DrawLeaderLabel({Pen(bridge.drawnIds), kBridgeLeaderLayer, kBridgeTextLayer}, carrier.line, *middle,
                  {.side = Side::Left,
                   .length = GetTextWidth(text, height) + kLeaderMargin,
                   .above = {bridge.type, height},
                   .below = {text, height}});
}

void DrawBridge(const StakedLine& staked, CBridge& bridge) {
  const LineRange onRight{staked.line.centreLine, staked.chainage.DistanceAtStake(bridge.stake, bridge.stakeMark != 0),
                          staked.chainage.DistanceAtStake(bridge.endStake, bridge.endMark != 0)};
  const auto start = onRight.line.pointAtDist(onRight.from), end = onRight.line.pointAtDist(onRight.to);
  // The ends are stored together or not at all, and before the deck is computed, so that a bridge
  // without a deck still has its places for the next Reconcile.
  if (start && end) {
    bridge.pairs.SetPoint(kStartKey, *start);
    bridge.pairs.SetPoint(kEndKey, *end);
  }

  const auto deck = ComputeDeck(bridge, onRight, staked.route.left.centreLine);
  if (!deck) return;
  const Pen pen = Pen(bridge.drawnIds).On(kBridgeLayer);
  // An empty outline leaves out the polygon only; the wings and the label are still drawn.
  if (const auto outline = ComputeOutline(deck->right, deck->left); !outline.empty()) pen.Polygon(outline);
  if (!start || !end) return;

  const double wingLength = kWingLength * (SpansBothLines(bridge) ? staked.config.ScaleFactor() : 1);
  DrawWings(pen, deck->left, wingLength);
  DrawWings(pen, deck->right, wingLength);
  DrawBridgeLabel(staked, bridge, deck->right.range);
}

}  // namespace

void CPlaneRoute::DrawBridges(ElementDrawMode mode) {
  const CPlaneConfigSvr config(OpenMode::Read);
  // Without the configuration nothing is touched, and the bridges stay as they were last drawn.
  if (!config) return;

  const StakedLine staked = StakedLine::Of(*this, *config, Side::Right);
  for (CBridge& bridge : bridges) {
    // Both chainages are settled before DrawBridge turns them into distances and stores the points
    // anew. The erasing has to come before the drawing, because the new entities are recorded in
    // the same drawnIds.
    Reconcile(staked, mode, bridge.pairs, kStartKey, bridge.stake, bridge.stakeMark);
    Reconcile(staked, mode, bridge.pairs, kEndKey, bridge.endStake, bridge.endMark);
    bridge.EraseEntities();
    DrawBridge(staked, bridge);
  }
}
