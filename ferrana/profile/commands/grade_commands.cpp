// The profile is never held open across a prompt, because the panel may edit it while a command waits.
#include "ferrana/profile/commands/grade_commands.h"

#include <cmath>

#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/profile/model/grade_line.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/editor/input.h"
#include "korvo/editor/snap_target.h"

namespace {

constexpr int kNewRadius = 5000;
constexpr double kSnapStep = 10;  // metres

// Asks for a point of the sheet, and gives it in metres along the profile. Nothing for Esc and Enter.
std::optional<KdGePoint3d> AskProfilePosition(Str prompt) {
  while (auto point = kdedGetPoint(Text(prompt))) {
    const CVerticalConfigSvr config(OpenMode::Read);
    if (!config) break;
    point->x /= config->HorizontalFactor();
    if (CheckPosition(*point)) return point;
  }
  return std::nullopt;
}

// Cut towards zero to a whole step. A whole step that the division by the scale has just missed counts as reached.
std::optional<KdGePoint3d> AskNewPosition() {
  auto position = AskProfilePosition(Str::AskInsertedGradePointPosition);
  if (!position) return std::nullopt;
  const double x = position->x + std::copysign(KdGeContext::gTol.equalPoint, position->x);
  position->x = std::round(x - std::fmod(x, kSnapStep));
  return position;
}

std::optional<KdGePoint3d> AskStartPosition() {
  const auto elevation = kdedGetReal(Text(Str::AskStartElevation));
  const KdGePoint3d start{0, elevation.value_or(0)};
  if (elevation.isCancel() || !CheckPosition(start)) return std::nullopt;
  return start;
}

std::vector<KdGePoint3d> NodesOnSheet(const KdGePoint3d&) {
  std::vector<KdGePoint3d> points;
  const CVerticalConfigSvr config(OpenMode::Read);
  const CVerticalDataSvr profile(OpenMode::Read);
  if (!config || !profile) return points;
  for (const CVerticalNode& node : profile->OwnLine().nodes)
    points.push_back({node.point.x * config->HorizontalFactor(), node.point.y});
  return points;
}

std::optional<std::size_t> PickNode(Str prompt) {
  const KdEdSnapTarget target(KdSnap::End, NodesOnSheet);
  const auto position = AskProfilePosition(prompt);
  if (!position) return std::nullopt;
  const CVerticalDataSvr profile(OpenMode::Read);
  return profile ? profile->OwnLine().FindNodeNear(*position) : std::nullopt;
}

// The points that one command places, one after another.
class NewNodes {
 public:
  bool IsEmpty() const { return places_.empty(); }

  // Drawing takes the radius from a point at which the grade hardly changes. The grade that leaves a new point is only
  // provisional, so the earlier ones get their radii back with each next one.
  CVerticalNode Next(CVerticalLine& line, const KdGePoint3d& position) {
    for (CVerticalNode& node : line.nodes)
      if (node.radius == 0 && std::ranges::count(places_, node.point.x) > 0) node.radius = kNewRadius;
    places_.push_back(position.x);
    return {.point = position, .radius = kNewRadius, .l1 = 0, .l2 = 0};
  }

 private:
  std::vector<double> places_;
};

bool HasNoPoints() {
  const CVerticalDataSvr profile(OpenMode::Read);
  return profile && profile->OwnLine().nodes.empty();
}

// After a point was placed anew. The panel follows it to its place in the order.
void RedrawAndSelect(CVerticalData& profile, std::size_t index) {
  index = ReorderNode(profile.OwnLine(), index);
  profile.Redraw();
  UpdateVerticalLineBar(static_cast<int>(index));
}

}  // namespace

void AddVerticalNode() {
  if (!BeginProfileCommand()) return;
  NewNodes placed;
  for (auto position = HasNoPoints() ? AskStartPosition() : AskNewPosition(); position; position = AskNewPosition()) {
    const CVerticalDataSvr profile(OpenMode::Write);
    if (!profile) return;
    CVerticalLine& line = profile->OwnLine();
    line.nodes.push_back(placed.Next(line, *position));
    RedrawAndSelect(*profile, line.nodes.size() - 1);
  }
}

void InsertVerticalNode() {
  if (!BeginProfileCommand()) return;
  NewNodes placed;
  while (const auto position = AskNewPosition()) {
    const CVerticalDataSvr profile(OpenMode::Write);
    if (!profile) return;
    CVerticalLine& line = profile->OwnLine();
    line.InsertNode(placed.Next(line, *position));
    profile->Redraw();
  }
  if (!placed.IsEmpty()) UpdateVerticalLineBar(CVerticalLineDockBar::GetCurNodeIndex());
}

void DelVerticalNode() {
  if (!BeginProfileCommand()) return;
  const auto index = PickNode(Str::PickGradePointToDelete);
  if (!index) return;

  const CVerticalDataSvr profile(OpenMode::Write);
  if (!profile) return;
  auto& nodes = profile->OwnLine().nodes;
  nodes.erase(nodes.begin() + *index);
  profile->Redraw();
  UpdateVerticalLineBar(std::min(CVerticalLineDockBar::GetCurNodeIndex(), static_cast<int>(nodes.size()) - 1));
}

void MoveVerticalNode() {
  if (!BeginProfileCommand()) return;
  const auto index = PickNode(Str::PickGradePointToMove);
  if (!index) return;
  UpdateVerticalLineBar(static_cast<int>(*index));
  const auto position = AskProfilePosition(Str::AskNewGradePointPosition);
  if (!position) return;

  const CVerticalDataSvr profile(OpenMode::Write);
  if (!profile || *index >= profile->OwnLine().nodes.size()) return;
  profile->OwnLine().nodes[*index].point = *position;
  RedrawAndSelect(*profile, *index);
}

// The distance is measured on paper, in millimetres.
void MoveSlopeLine() {
  if (!BeginProfileCommand()) return;
  const double distance = kdedGetReal(Text(Str::AskGradeOffset)).value_or(0);
  if (distance == 0) return;
  const auto pick = kdedEntSel(Text(Str::PickGradeToMove));
  if (!pick) return;

  const CVerticalConfigSvr config(OpenMode::Read);
  const CVerticalDataSvr profile(OpenMode::Write);
  if (!config || !profile) return;
  auto& nodes = profile->OwnLine().nodes;
  const auto start = std::ranges::adjacent_find(
      nodes, [&](const CVerticalNode& from, const CVerticalNode&) { return from.outgoingId == pick->id; });
  const KdGeVector3d lift = kYAxis * (distance * config->VerticalFactor());
  if (start == nodes.end() || !CheckPosition(start->point + lift)) return;

  for (CVerticalNode& node : std::span(start, 2)) node.point += lift;
  profile->Redraw();
  RefreshVerticalLineBar();
}
