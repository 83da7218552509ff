/*
 * Appends, inserts, deletes and moves the points of a line. Appending and inserting act on the
 * route selected in the panel, while deleting and moving act on whatever line the picked point
 * belongs to. Every change is followed by an update of the route and then of the panel, in that
 * order. A prompt that yields no point leaves the line unchanged.
 */
#include "ferrana/plane/commands/node_commands.h"

#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/plane/commands/line_picks.h"
#include "ferrana/plane/panel/current_route.h"
#include "korvo/editor/input.h"

namespace {

enum class NodeKind { Intersection, Fork };

// Appends to the selected line itself rather than to the shown one: that is how a left line is begun.
void AppendToCurrentLine(const KdGePoint3d& position, NodeKind kind) {
  // This comes before CurrentRoute is opened, because that works on the route which the panel has
  // selected.
  if (CPlaneLineDockBar::GetCurRouteIndex() < 0) UpdatePlaneLineBar({});
  const CurrentRoute route(OpenMode::Write);
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!route || !config) return;
  // The settings take any number.
  const int radius = kind == NodeKind::Fork ? 0 : config->defaultRadius;
  const double transition = config->defaultTransitionLength;
  if (!CheckCurve(radius, transition, transition)) return;

  PanelSelection selection = route.Selection();
  CPlaneLine& line = route->Line(selection.line);
  // The count before appending is the index of the new node: on a line with 3 nodes, 0 to 2, the
  // new one is selected as 3.
  selection.node = static_cast<int>(line.nodes.size());
  line.AppendNode({.position = position, .radius = radius, .l1 = transition, .l2 = transition});
  route.Plane().UpdateRoutes();
  UpdatePlaneLineBar(selection);
}

// Unlike an appended point, an inserted one does not take its curve from the settings.
void InsertIntoCurrentLine(NodeKind kind) {
  const CurrentRoute route(OpenMode::Write);
  if (!route) return;
  const auto position = AskPosition(Str::AskInsertedNodePosition);
  if (!position) return;

  CPlaneNode node{.position = *position};
  // Radius 0 sets a fork apart, as it does when one is appended. An intersection keeps the radius
  // that CPlaneNode starts with.
  if (kind == NodeKind::Fork) node.radius = 0;
  route.ShownLine().InsertNode(std::move(node));
  FinishLineEdit(*route);
}

void DeleteNode(const PickedNode& picked) {
  picked.line.RemoveNode(picked.index);
  picked.route.UpdateRoute();
  PanelSelection selection = CPlaneLineDockBar::GetCurSelection();
  if (selection.node >= std::ssize(picked.line.nodes)) --selection.node;
  UpdatePlaneLineBar(selection);
}

// The question is asked from within EditWhereFound, so the plane data stay open for write until
// the designer has answered.
void MoveNode(const PickedNode& picked) {
  const auto position = AskPosition(Str::AskNewNodePosition);
  if (!position) return;
  picked.Node().position = *position;
  FinishLineEdit(picked.route);
}

}  // namespace

// Each point is appended and drawn before the next is asked for, and the data are opened anew for
// each, not held open during the prompt.
void AddPlaneNode() {
  if (!BeginPlanCommand()) return;
  while (const auto position = AskPosition(Str::PickNewNode)) AppendToCurrentLine(*position, NodeKind::Intersection);
}

// Asks once, unlike AddPlaneNode, which goes on until no point is given.
void AddPlaneFork() {
  if (!BeginPlanCommand()) return;
  if (const auto position = AskPosition(Str::PickNewFork)) AppendToCurrentLine(*position, NodeKind::Fork);
}

void InsertPlaneNode() {
  if (!BeginPlanCommand()) return;
  // An index below 0 means that the panel has no route, so there is no line to insert into.
  if (CPlaneLineDockBar::GetCurRouteIndex() < 0)
    kdedPrompt("必须先存在交点才能插入交点,请尝试先新建交点（AddPlaneNode）!\n");
  else
    InsertIntoCurrentLine(NodeKind::Intersection);
}

void InsertPlaneFork() {
  if (BeginPlanCommand()) InsertIntoCurrentLine(NodeKind::Fork);
}

void DelPlaneNode() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickNodeToDelete, DeleteNode);
}

void MovePlaneNode() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickNodeToMove, MoveNode);
}
