/*
 * Runs the commands that space straights, lay out reverse and concentric curves, design bell
 * mouths and check the curves of all routes. An editing command finds a node or a straight and
 * passes it as a PickedNode to a function that asks for the remaining picks and numbers, and
 * changes the line only after that. Spacing and reverse curves end in FinishLineEdit, while the
 * concentric and bell designs update the route and the panel themselves.
 */
#include "ferrana/plane/commands/design_commands.h"

#include "ferrana/frame/command_guard.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "ferrana/plane/commands/line_picks.h"
#include "ferrana/plane/design/bell_design_dlg.h"
#include "ferrana/plane/design/concentric.h"
#include "ferrana/plane/design/curve_check.h"
#include "ferrana/plane/design/straights.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/editor/input.h"

namespace {

constexpr double kDefaultStraightLength = 20;

void Say(Str message) { kdedPrompt(Text(message)); }

// Enter gives the default, Esc nothing.
std::optional<double> AskReal(Str prompt, double byDefault) {
  const auto answer = kdedGetReal(Text(prompt));
  if (answer.isCancel()) return std::nullopt;
  return answer.value_or(byDefault);
}

// False for an end of the line and for a fork point, which it tells the designer.
bool CheckCurveNode(const CPlaneLine& line, std::size_t index) {
  if (!CheckInnerNode(line, index)) return false;
  if (line.nodes[index].IsFork()) Say(Str::ForkNotAllowed);
  return !line.nodes[index].IsFork();
}

void SpaceFromBase(const PickedNode& front) {
  const auto pick = kdedEntSel(Text(Str::PickBaseStraight));
  // The straight to be moved is the outgoing one of the front node, and it cannot serve as its own
  // base.
  if (!pick || pick->id == front.Node().outgoingId) return;
  const auto spacing = kdedGetReal(Text(Str::AskLineSpacing));
  if (!spacing || *spacing < 0) return;

  if (const auto base = GetLineEndPoints(pick->id)) {
    const auto places = SpaceStraight(front.line, front.index, *base, *spacing);
    if (!places) return kdedPrompt("\n无法按此线间距移动直线！");
    if (!MoveStraight(front.line, front.index, *places)) return;
  }
  FinishLineEdit(front.route);
}

void SlideSecondNode(const PickedNode& fixed, std::size_t second) {
  // The order makes the fixed node the first of the pair whichever way the line runs: fixed 3 and
  // second 4 go with the line, fixed 4 and second 3 against it. The legs and both curve designs
  // must use the same order.
  const PairOrder order = fixed.index < second ? PairOrder::WithLine : PairOrder::AgainstLine;
  const auto legs = PairLegs::Of(fixed.line, fixed.index, second, order);
  if (!legs.AreParallel()) return Say(Str::StraightsNotParallel);
  const auto length = AskReal(Str::AskStraightLength, kDefaultStraightLength);
  if (!length) return;
  if (*length <= 0) return Say(Str::StraightLengthInvalid);

  CPlaneNode& moved = fixed.line.nodes[second];
  const PairDesign design{InOrder(CurveDesign::Of(fixed.Node()), order), InOrder(CurveDesign::Of(moved), order),
                          *length};
  const auto layout = LayOutReverseCurveAtFirstPoint(legs, design);
  if (!layout) return Say(Str::ReverseCurveFailed);
  // Only the second node moves; the layout starts from the fixed one.
  moved.position = layout->second;
  FinishLineEdit(fixed.route);
}

void MakeReverseCurve(const PickedNode& fixed) {
  const auto pick = AskNodePoint(Text(Str::PickSecondNode), fixed.line);
  if (!pick) return;
  // A pick that finds no node becomes 0, the first point of the line, which the next test refuses
  // anyway.
  const std::size_t second = fixed.line.FindNodeNear(*pick).value_or(0);
  if (fixed.index == 0 || second == 0 || !AreNeighbours(fixed.index, second)) return Say(Str::ReverseCurveFailed);
  // Index 0 is already ruled out, so a node that is not an inner one is the last of the line. It
  // is not moved.
  if (!fixed.line.IsInnerNode(second)) return FinishLineEdit(fixed.route);
  if (CheckCurveNode(fixed.line, fixed.index) && CheckCurveNode(fixed.line, second)) SlideSecondNode(fixed, second);
}

// `other` is an index on the line opposite the base. The widening is added to the measured
// spacing: 5 and 0.3 give 5.3. Enter means no widening.
void SetConcentricRadius(const PickedNode& base, std::size_t other, double spacing) {
  const auto widening = AskReal(Str::AskSpacingWidening, 0);
  if (!widening) return;
  if (*widening < 0) return Say(Str::SpacingWideningInvalid);
  const Side side = Opposite(base.side);
  const auto radius = ConcentricRadius(base.Node(), side, spacing + *widening);
  if (!radius) return Say(Str::ConcentricFailed);

  base.route.Line(side).nodes[other].radius = *radius;
  // The route is updated before the panel is told which node to show.
  base.route.UpdateRoute();
  UpdatePlaneLineBar({.route = base.routeIndex,
                      .line = side == Side::Left ? PanelLineIndex::Left : PanelLineIndex::Right,
                      .node = static_cast<int>(other)});
}

void MakeConcentric(const PickedNode& base) {
  if (!CheckCurveNode(base.line, base.index)) return;
  const CPlaneLine& otherLine = base.route.Line(Opposite(base.side));
  const auto pick = AskNodePoint(Text(Str::PickConcentricNode), otherLine);
  if (!pick) return;
  const auto other = otherLine.FindNodeNear(*pick);
  if (!other) return Say(Str::NodeNotOpposite);
  if (!CheckCurveNode(otherLine, *other)) return;

  // The result holds either the spacing or the message that says why there is none, so std::get
  // below is reached only with a number.
  const auto spacing = SpacingAtCurves(base.line, base.index, otherLine, *other);
  if (const Str* objection = std::get_if<Str>(&spacing)) return Say(*objection);
  SetConcentricRadius(base, *other, std::get<double>(spacing));
}

// Enter gives the regular type. Esc and numbers outside the range of types give nothing, which
// ends the command.
std::optional<BellType> AskBellType() {
  const auto answer = kdedGetInt(Text(Str::AskBellType));
  if (answer.isCancel()) return std::nullopt;
  const BellType type = answer ? static_cast<BellType>(*answer) : BellType::Regular;
  if (type < BellType::Regular || type > BellType::Shortened) return std::nullopt;
  return type;
}

std::optional<BellMouth> PickBellMouth(BellType type, const PickedNode& first) {
  const auto pick = kdedEntSel(Text(Str::PickOtherStraight));
  if (!pick) return std::nullopt;
  const auto second = FindStraight(first.line, pick->id);
  // A straight goes by the index of its front node, so neighbouring straights such as 2 and 3
  // share a node. Only the shortened type accepts that.
  if (!second || *second == first.index || (AreNeighbours(first.index, *second) && type != BellType::Shortened)) {
    Say(Str::MoveClipLineFailed);
    return std::nullopt;
  }
  // Straights 2 and 4 have nodes 3 and 4 between them and pass; 2 and 5 have three nodes between
  // them and do not. The bell mouth itself gets the indices in the order of the picks.
  const auto [earlier, later] = std::minmax(first.index, *second);
  const bool hasTwoPointsAtMost = later - earlier <= 2;
  if (!hasTwoPointsAtMost) return std::nullopt;
  return BellMouth(type, first.line, first.index, *second);
}

// What each type needs beyond two straights. False ends the command.
bool CompleteBellMouth(BellMouth& bell, const CPlaneLine& otherLine) {
  const bool parallel = bell.Legs().AreParallel();
  if (bell.Type() == BellType::Regular) {
    if (!parallel) Say(Str::StraightsNotParallel);
    return parallel;
  }
  if (bell.Type() == BellType::Irregular) {
    // A notice only: the irregular type goes on.
    if (parallel) Say(Str::BellStraightsParallel);
    return true;
  }
  // What remains is the shortened type, which is tied to a node of the other line and cannot go on
  // without one.
  const auto pick = AskNodePoint(Text(Str::PickNodeOnOtherLine), otherLine);
  const auto other = pick ? otherLine.FindNodeNear(*pick) : std::nullopt;
  if (other) bell.TieTo(otherLine.nodes[*other]);
  return other.has_value();
}

void DesignBellMouth(BellType type, const PickedNode& first) {
  const auto distance = AskReal(Str::AskBellDistance, 0);
  if (!distance) return;
  auto bell = PickBellMouth(type, first);
  if (!bell || !CompleteBellMouth(*bell, first.route.Line(Opposite(first.side)))) return;

  // Stays open while the dialog runs, as the dialog is given the configuration itself.
  const CPlaneConfigSvr config(OpenMode::Read);
  if (config && CBellDesignDlg(*bell, *config, *distance).doModal()) first.route.UpdateRoute();
  // The panel is refreshed whether or not the dialog was accepted; the route is updated only if it
  // was.
  UpdatePlaneLineBar(CPlaneLineDockBar::GetCurSelection());
}

}  // namespace

void PlaneLineSpace() {
  if (BeginPlanCommand()) EditAtPickedStraight(Str::PickStraightToMove, SpaceFromBase);
}

void PlaneCheck() {
  if (!BeginPlanCommand()) return;
  const CPlaneConfigSvr config(OpenMode::Read);
  const CPlaneDataSvr plane(OpenMode::Read);
  if (!config || !plane) return;

  bool sound = true;
  for (const auto& route : plane->routes) {
    const std::vector<std::string> findings = CheckCurves(*config, *route);
    for (const std::string& finding : findings) kdedPrompt(finding);
    // CheckCrossovers stands first so that it runs for a route with findings too; the other way
    // round, && would skip it. One failing route is enough to withhold the final message.
    sound &= route->CheckCrossovers() && findings.empty();
  }
  if (sound) Say(Str::CheckPassed);
}

void ReverseCurve() {
  if (!BeginPlanCommand()) return;
  const auto pick = AskNodePoint(Text(Str::PickFixedNode));
  if (!pick) return;
  // Where one line ends on a point of another, that point is meant.
  const auto beforeTheEnd = [&](const CPlaneLine& line) {
    const auto index = line.FindNodeNear(*pick);
    return index && *index + 1 < line.nodes.size() ? index : std::nullopt;
  };
  EditWhereFound(beforeTheEnd, MakeReverseCurve, Text(Str::ReverseCurveFailed));
}

void BellDesign() {
  if (!BeginPlanCommand()) return;
  const auto type = AskBellType();
  if (!type) return;
  // The type is settled before the first straight is picked, and the lambda brings it to
  // DesignBellMouth along with that pick.
  const auto design = [&](const PickedNode& first) { DesignBellMouth(*type, first); };
  EditAtPickedStraight(Str::PickFirstStraight, design, Text(Str::MoveClipLineFailed));
}

void ConcentriCircles() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickBaseNode, MakeConcentric, Text(Str::ConcentricFailed));
}
