/*
 * Finds the node or straight that the designer picked and hands it to an edit, together with the
 * route and line that hold it. The search is passed in as a function, so picks of nodes and of
 * straights share one loop over the routes. The edit runs inside EditWhereFound while the plane
 * data are open for write, so the references in PickedNode must not be kept after it returns. An
 * edit that changes a line ends with FinishLineEdit.
 */
#include "ferrana/plane/commands/line_picks.h"

#include "ferrana/model/data_server.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/editor/input.h"

void EditWhereFound(const NodeSearch& find, const LineEdit& edit, std::string_view missMessage) {
  const CPlaneDataSvr plane(OpenMode::Write);
  if (!plane) return;
  // The loop ends when RouteAt gives null. The first match returns at once, so at most one line is
  // edited and the message is reached only without a match.
  for (int i = 0; CPlaneRoute* route = plane->RouteAt(i); ++i)
    for (const Side side : {Side::Right, Side::Left})
      if (const auto index = find(route->Line(side))) return edit({*route, i, route->Line(side), side, *index});
  kdedPrompt(missMessage);
}

void EditAtPickedNode(Str prompt, const LineEdit& edit, std::string_view missMessage) {
  if (const auto pick = AskNodePoint(Text(prompt)))
    EditWhereFound([&](const CPlaneLine& line) { return line.FindNodeNear(*pick); }, edit, missMessage);
}

void EditAtPickedStraight(Str prompt, const LineEdit& edit, std::string_view missMessage) {
  if (const auto pick = kdedEntSel(Text(prompt)))
    EditWhereFound([&](const CPlaneLine& line) { return FindStraight(line, pick->id); }, edit, missMessage);
}

std::optional<std::size_t> FindStraight(const CPlaneLine& line, KdDbObjectId straightId) {
  const auto ends = line.FindNodesBySegment(straightId);
  // Only a segment between neighbouring nodes counts as a straight: ends 2 and 3 give 2, ends 2
  // and 4 give nothing.
  if (!ends || ends->end != ends->start + 1) return std::nullopt;
  return ends->start;
}

bool CheckInnerNode(const CPlaneLine& line, std::size_t index) {
  if (!line.IsInnerNode(index)) kdedPrompt(Text(Str::NodeIsAnEnd));
  return line.IsInnerNode(index);
}

bool MoveStraight(CPlaneLine& line, std::size_t front, const LineEnds& places) {
  // Both places are checked before either is stored, so a refusal leaves the straight whole.
  if (!CheckPosition(places.start) || !CheckPosition(places.end)) return false;
  line.nodes[front].position = places.start;
  line.nodes[front + 1].position = places.end;
  return true;
}

void FinishLineEdit(CPlaneRoute& route) {
  route.UpdateRoute();
  UpdatePlaneLineBar(CPlaneLineDockBar::GetCurSelection());
}
