/*
 * Adds, deletes and stretches stop and turn-back lines. A siding is stored relative to the right
 * line, as a side, a distance and two end chainages, so dragged points are converted by projection
 * before they are kept. New ends are dragged parallel to the right line's tangent. Each change is
 * followed by a redraw, and deleting a siding also removes the crossovers that join it.
 */
#include "ferrana/elements/commands/siding_commands.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/elements/commands/element_picks.h"
#include "ferrana/elements/commands/track_redraw.h"
#include "ferrana/elements/drag_along_direction.h"
#include "ferrana/elements/place_at_foot.h"
#include "ferrana/model/siding.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/plane/panel/current_route.h"

namespace {

using PickedSiding = PickedElement<CAssistLine>;

// Both lists are searched, turn-back lines first, so one command serves both kinds.
void EditPickedSiding(void (*edit)(const PickedSiding&)) {
  EditPickedElement("\n选择停车线/折返线：", {&CPlaneRoute::turnBackLines, &CPlaneRoute::stopLines}, edit);
}

// From `base`, parallel to the right line's tangent opposite it.
std::optional<KdGePoint3d> DragAlongRightLine(const CPlaneRoute& route, const KdGePoint3d& base,
                                              std::string_view prompt) {
  DragAlongDirection drag;
  // Falls back to the x axis when the right line gives no tangent near the base.
  drag.Setup(base, route.GetRightDirAtNearPos(base).value_or(KdGeVector3d{1, 0, 0}));
  const auto end = drag.Run(prompt);
  return end && CheckPosition(*end) ? end : std::nullopt;
}

// None beside a right line without length.
std::optional<CAssistLine> SidingBetween(const CPlaneRoute& route, const KdGePoint3d& start, const KdGePoint3d& end) {
  // Side and distance are taken at the start alone; the end adds only its chainage.
  const auto beside = ProjectPointToPolyline(start, route.right.centreLine);
  if (!beside) return std::nullopt;

  CAssistLine line;
  line.side = beside->side;
  line.distance = beside->distance;
  const LineChainage chainage = route.RightChainage();
  PlaceAtFoot(chainage, start, line.stake, line.stakeMark);
  PlaceAtFoot(chainage, end, line.endStake, line.endMark);
  return line;
}

void AddAssistLineInteractive(LinePosition type) {
  if (!BeginPlanCommand()) return;
  const CurrentRoute route(OpenMode::Write);
  if (!route) return;
  // Refused before any point is asked for, since a siding cannot be measured from an empty right
  // line.
  if (route->right.centreLine.isEmpty()) return kdedPrompt("线路为空，请先增加交点！");

  const auto start = kdedGetPoint("输入停车线的起点：");
  if (!start || !CheckPosition(*start)) return;
  const auto end = DragAlongRightLine(*route, start->inPlan(), "输入停车线的终点：");
  // A cancelled drag and a failed projection both give an empty line, so the one test below covers
  // them.
  auto line = end ? SidingBetween(*route, *start, *end) : std::nullopt;
  if (!line) return;

  // Type and code are filled in while the line is still here, because it is then moved into its
  // list.
  line->type = type;
  route->MakeAssistLineCode(*line);
  (type == LinePosition::TurnBackLine ? route->turnBackLines : route->stopLines).push_back(std::move(*line));
  // Drawing follows the insertion, so that the new line is in the route's list by then.
  route->DrawAssistLines(ElementDrawMode::Edited);
  RedrawAssistLineEnds(*route);
}

// An end on a main line has an empty code, which names no siding.
void DeleteCrossoversAt(CPlaneRoute& route, const std::string& code) {
  if (code.empty()) return;
  const auto joins = [&](const CCrossover& each) { return each.start.lineCode == code || each.end.lineCode == code; };
  // The drawn entities go first, while the records that know them still exist. The same test then
  // picks the records to drop.
  for (CCrossover& crossover : route.crossovers)
    if (joins(crossover)) crossover.EraseEntities();
  std::erase_if(route.crossovers, joins);
}

}  // namespace

void AddStopLine() { AddAssistLineInteractive(LinePosition::StopLine); }
void AddTurnLine() { AddAssistLineInteractive(LinePosition::TurnBackLine); }

void DelAssistLine() {
  EditPickedSiding([](const PickedSiding& picked) {
    // Must precede picked.Delete, which removes the element whose code is read here.
    DeleteCrossoversAt(picked.route, picked.element->code);
    picked.Delete();
    RedrawAssistLineEnds(picked.route);
  });
}

void ExtentAssistLine() {
  EditPickedSiding([](const PickedSiding& picked) {
    CAssistLine& line = *picked.element;
    // The end nearer to the pick moves: 3 from the start and 8 from the end moves the start, and
    // so does a tie.
    const bool movesStart = picked.point.distanceTo(line.startPoint) <= picked.point.distanceTo(line.endPoint);
    const auto point = DragAlongRightLine(picked.route, movesStart ? line.startPoint : line.endPoint,
                                          "\n选择停车线/折返线端点的新位置：");
    if (!point) return;

    // Only a chainage is stored, so dragging an end leaves the siding's side and distance as they
    // were.
    const LineChainage chainage = picked.route.RightChainage();
    if (movesStart) {
      PlaceAtFoot(chainage, *point, line.stake, line.stakeMark);
    } else if (const auto siding = ComputeSiding(picked.route, chainage, line)) {
      // Beside a curve the end does not lie square to its chainage's point, so its shift is taken off first.
      PlaceAtFoot(chainage, *point - siding->shift, line.endStake, line.endMark);
    }
    RedrawAfterAssistLineChange(picked.route);
  });
}
