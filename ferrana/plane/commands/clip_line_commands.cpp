/*
 * Replaces a node by a straight between two new nodes or the reverse, and shifts or turns such a
 * straight. Each command lets the designer pick a first node and hands it to its editing function.
 * That function asks for everything else before it touches the line, so a cancelled prompt leaves
 * the nodes as they were.
 */
#include "ferrana/plane/commands/clip_line_commands.h"

#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/plane/commands/line_picks.h"
#include "ferrana/plane/design/straights.h"
#include "korvo/editor/input.h"

namespace {

// The other point of a clip line. Nothing, after a message where one is due, unless the two are inner neighbours.
std::optional<std::size_t> PickNeighbour(const PickedNode& first, Str prompt) {
  if (!CheckInnerNode(first.line, first.index)) return std::nullopt;
  const auto pick = AskNodePoint(Text(prompt), first.line);
  if (!pick) return std::nullopt;

  const auto second = first.line.FindNodeNear(*pick);
  if (second && !CheckInnerNode(first.line, *second)) return std::nullopt;
  if (second && AreNeighbours(first.index, *second)) return second;
  kdedPrompt(Text(Str::DeleteClipLineFailed));
  return std::nullopt;
}

// The front point of a clip line whose points are picked in either order.
std::optional<std::size_t> PickClipLine(const PickedNode& first, Str prompt) {
  const auto second = PickNeighbour(first, prompt);
  if (!second) return std::nullopt;
  // Callers take the result and the node after it as the two ends: picking 4 and then 3 gives 3.
  return std::min(first.index, *second);
}

// The new node has defaults in everything but its position. Insertion invalidates references into
// the node list, so the callers work with indices.
void InsertAt(CPlaneLine& line, std::size_t index, const KdGePoint3d& position) {
  line.nodes.emplace(line.nodes.begin() + index)->position = position;
}

void ReplaceNodeByClipLine(const PickedNode& picked) {
  if (!CheckInnerNode(picked.line, picked.index)) return;
  const auto start = AskPosition(Str::PickClipLineStart);
  if (!start) return;
  const auto end = AskPosition(Str::PickClipLineEnd);
  if (!end) return;

  // The start takes the index of the removed node and the end the next one: node 3 becomes nodes 3
  // and 4.
  picked.line.RemoveNode(picked.index);
  InsertAt(picked.line, picked.index, *start);
  InsertAt(picked.line, picked.index + 1, *end);
  FinishLineEdit(picked.route);
}

void ReplaceClipLineByNode(const PickedNode& picked) {
  const auto front = PickClipLine(picked, Str::PickRearNodeToDelete);
  if (!front) return;
  // Computed while both nodes still exist, since their removal changes the legs.
  const auto meeting = MeetingOfLegs(picked.line, *front);
  if (meeting && !CheckPosition(*meeting)) return;

  // The rear node goes first, because removing the front one would move its index. With a front of
  // 3, nodes 4 and 3 are removed and the meeting point becomes node 3. Legs that do not meet leave
  // no node in their place.
  picked.line.RemoveNode(*front + 1);
  picked.line.RemoveNode(*front);
  if (meeting) InsertAt(picked.line, *front, *meeting);
  FinishLineEdit(picked.route);
}

void ShiftClipLine(const PickedNode& picked) {
  const auto front = PickClipLine(picked, Str::PickRearNodeToMove);
  if (!front) return;
  const KdGePoint3d middle = kdgeMidPoint(picked.line.nodes[*front].position, picked.line.nodes[*front + 1].position);
  const auto direction = kdedGetOrient(Text(Str::AskMoveDirection), middle);
  // Enter carries no direction: the edit is finished without a move, and the next test ends the
  // command.
  if (direction.isEnter()) FinishLineEdit(picked.route);
  if (!direction) return;
  const double distance = kdedGetReal(Text(Str::AskMoveDistance)).value_or(0);
  if (distance == 0) return;

  const auto places = ShiftStraight(picked.line, *front, KdGeVector3d::polar(*direction), distance);
  if (places && MoveStraight(picked.line, *front, *places)) FinishLineEdit(picked.route);
}

// The order of the picks matters here, so the indices are not sorted: the first node stays and the
// second swings around it, whichever comes first on the line.
void TurnClipLine(const PickedNode& pivot) {
  const auto moved = PickNeighbour(pivot, Str::PickNodeToRotate);
  if (!moved) return;
  const double degrees = kdedGetReal(Text(Str::AskRotationAngle)).value_or(0);
  if (degrees == 0) return;

  const auto place = TurnStraight(pivot.line, pivot.index, *moved, degrees / 180 * kPi);
  if (!place || !CheckPosition(*place)) return;
  pivot.line.nodes[*moved].position = *place;
  FinishLineEdit(pivot.route);
}

}  // namespace

void AddClipLine() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickNodeReplacedByClipLine, ReplaceNodeByClipLine);
}

void DelClipLine() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickFrontNodeToDelete, ReplaceClipLineByNode);
}

void MoveClipLine() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickFrontNodeToMove, ShiftClipLine);
}

void RotateClipLine() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickPivotNode, TurnClipLine);
}
