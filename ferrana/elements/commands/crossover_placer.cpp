/*
 * Builds one crossover from a start point and a drag. PickStart must succeed first: it fills in
 * the start, the chainage and the code, and draws the preview line. DragAndCreate then runs the
 * drag, during which Sampler keeps updating the direction and the preview, and it adds the
 * crossover to the start's route if the end is acceptable. Until then the route's list is
 * untouched, so giving up needs no undoing there.
 */
#include "ferrana/elements/commands/crossover_placer.h"

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/elements/commands/track_redraw.h"
#include "ferrana/elements/place_at_foot.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "ferrana/plane/drawing/elements/crossover_geometry.h"
#include "korvo/editor/input.h"

namespace {

constexpr double kPreviewWidth = 1;

// Of directions that are equally near the cursor, the first is chosen.
constexpr CrossoverDirection kDirections[] = {CrossoverDirection::ForwardRight, CrossoverDirection::ForwardLeft,
                                              CrossoverDirection::BackwardLeft, CrossoverDirection::BackwardRight};

// Sets "osmode" until the end of the scope.
class SnapScope {
 public:
  // The old value is read in the initialiser, before the new one is set. If it could not be read,
  // the destructor restores nothing.
  explicit SnapScope(int snaps) : previous_(kdedGetVar(kVariable)) { kdedSetVar(kVariable, snaps); }
  ~SnapScope() {
    if (previous_) kdedSetVar(kVariable, *previous_);
  }
  SnapScope(const SnapScope&) = delete;
  SnapScope& operator=(const SnapScope&) = delete;

 private:
  static constexpr char kVariable[] = "osmode";
  std::optional<int> previous_;
};

// A crossover's direction is told by the way the chainage runs, and a siding may have been laid against it.
KdGeVector3d ForwardAt(const RouteHit& hit, const KdGePoint3d& point) {
  // Only a siding can be reversed: when its direction and the right line's tangent have a negative
  // dot product, they run opposite ways. Without a tangent the hit's own direction stands.
  const auto forward = IsAssistLine(hit.line) ? hit.route->GetRightDirAtNearPos(point) : std::nullopt;
  return forward && forward->dot(hit.direction) < 0 ? -hit.direction : hit.direction;
}

CrossoverEnd EndAt(const RouteHit& hit) {
  CrossoverEnd end{.line = hit.line};
  // Deleting a siding finds its crossovers by this code.
  if (hit.lineId) end.lineCode = hit.route->GetAssistLineCodeById(hit.lineId).value_or("");
  return end;
}

bool RefuseStart() {
  kdedPrompt("起点必须在正线或者折返线/停车线上！");
  return false;
}

std::optional<std::string_view> Objection(const RouteHit& start, const std::optional<RouteHit>& end) {
  // Must come first, since the later tests read the end without checking it again.
  if (!end || end->route != start.route) return "终点必须在正线或者折返线/停车线上！";
  // Two sidings of the same kind share a line value and differ only in their id, so both are
  // compared.
  if (start.line == end->line && start.lineId == end->lineId) return "起始点结束点不能在同一条线上！";
  if (end->route->Line(StakedSide(end->line)).centreLine.isEmpty()) return "创建渡线失败！";
  return std::nullopt;
}

}  // namespace

bool PlaceCrossover(const CPlaneRoute& route, CCrossover& crossover, const KdGePoint3d& point) {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return false;
  // The start's line decides along which line the chainage is counted, so crossover.start must be
  // set before the call.
  const LineChainage chainage = route.ChainageOf(StakedSide(crossover.start.line), *config);
  const auto foot = chainage.Project(point);
  // A siding may reach beyond the right line's ends, and a crossover with it.
  if (!foot || (IsMainLine(crossover.start.line) && !chainage.PointAt(foot->stake, foot->afterChain)))
    return RefuseStart();
  return PlaceAtFoot(chainage, point, crossover.stake, crossover.stakeMark);
}

bool CrossoverPlacer::PickStart(CrossoverType type) {
  const auto point = AskTrackPoint("\n输入渡线起点:");
  if (!point) return false;
  const auto hit = plane_.FindRouteAtPos(point->inPlan());
  if (!hit) return RefuseStart();
  start_ = hit->point;
  crossover_.start = EndAt(*hit);
  if (!PlaceCrossover(*hit->route, crossover_, start_)) return false;

  startHit_ = *hit;
  startHit_.direction = ForwardAt(*hit, start_);
  crossover_.type = type;
  // Comes after PlaceCrossover, which sets the stake: a stake of 1234.5 gives "DX1234.5".
  crossover_.code = fmt::sprintf("DX%g", crossover_.stake);
  // Both vertices lie at the start, so the preview has no length until Sampler moves the second.
  preview_ = Pen().Polyline({start_, start_});
  return true;
}

void CrossoverPlacer::DragAndCreate() {
  const auto end = DragEnd();
  if (!end) return;
  const auto endHit = plane_.FindRouteAtPos(*end);
  // The crossover is still only in the placer here, so a refusal leaves the route unchanged.
  if (const auto objection = Objection(startHit_, endHit)) return kdedPrompt(*objection);

  crossover_.end = EndAt(*endHit);
  // Measured straight to the point found on the track, not to the cursor: a track point 3 across
  // and 4 up gives 5.
  crossover_.firstLeg.span = start_.distanceTo(endHit->point);
  startHit_.route->crossovers.push_back(crossover_);
  RedrawAfterCrossoverChange(*startHit_.route);
}

std::optional<KdGePoint3d> CrossoverPlacer::DragEnd() {
  // Both locals last as long as the drag; the user's snaps come back on return, also when the drag
  // is cancelled.
  const SnapScope snaps(KdSnap::Nearest | KdSnap::Intersection);
  const KdEdSnapTarget target = AimAtTracks();
  // The callback leaves the matrix alone, because the preview is reshaped rather than moved.
  const auto end =
      kdedDragGen({&preview_, 1}, "", [this](const KdGePoint3d& cursor, KdGeMatrix3d&) { Sampler(cursor); });
  return end ? std::optional(end->inPlan()) : std::nullopt;
}

void CrossoverPlacer::Sampler(const KdGePoint3d& cursor) {
  // A turnout number without a known angle counts as an angle of zero.
  const double alpha = TurnoutAngle(crossover_.turnoutNumber).value_or(0);
  const auto heading = [&](CrossoverDirection each) { return CrossoverHeading(startHit_.direction, each, alpha); };
  const KdGeVector3d toCursor = cursor.inPlan() - start_;
  // The heading at the smallest angle to the cursor wins: one 20 degrees away beats one 140
  // degrees away. The direction of the last call is the one that is stored.
  crossover_.direction = *std::ranges::min_element(
      kDirections, {}, [&](CrossoverDirection each) { return toCursor.angleTo(heading(each)); });

  // The preview ends at the cursor's foot on the chosen heading, so it shows a direction the
  // turnout allows. Without a foot it shrinks to the start.
  const auto end = ProjectPointToLine(start_, cursor.inPlan(), start_ + heading(crossover_.direction));
  UpdatePolylineVertices(preview_, {start_, end.value_or(start_)}, kPreviewWidth);
}

// Called by the destructor, so the preview goes whether the placement succeeded, was refused or
// was cancelled.
void CrossoverPlacer::Cleanup() { EraseEntity(preview_); }
