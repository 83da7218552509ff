#include "ferrana/elements/yard/line_commands.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/elements/yard/track_curves.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/input_checks.h"
#include "korvo/editor/input.h"

namespace {

constexpr double kUsualTrackSpacing = 5;
constexpr double kBarReach = 1;                      // to either side of the line
constexpr double kSymbolReach = 2, kSymbolLegs = 4;  // to either side, and beyond the end

std::optional<KdGePoint3d> Checked(const std::optional<KdGePoint3d>& point) {
  return point && CheckPosition(*point) ? point : std::nullopt;
}

KdGeVector3d DirectionInPlan(const KdGePoint3d& from, const KdGePoint3d& to) {
  return (to.inPlan() - from.inPlan()).normal();
}

// The end of a line that is nearer to the pick, heading out of the line.
std::optional<Heading> PickLineEnd() {
  const auto pick = kdedEntSel("\n选择要添加车档的直线：");
  const auto line = pick ? GetLineEndPoints(pick->id) : std::nullopt;
  if (!line || line->Direction().isZeroLength()) return std::nullopt;

  const KdGeVector3d direction = DirectionInPlan(line->start, line->end);
  if (pick->point.distanceTo(line->start) < pick->point.distanceTo(line->end)) return Heading{line->start, -direction};
  return Heading{line->end, direction};
}

}  // namespace

std::optional<KdGePoint3d> AskYardStart() { return Checked(kdedGetPoint("\n输入起点：")); }
std::optional<KdGePoint3d> AskYardEnd(const KdGePoint3d& start) { return Checked(kdedGetPoint("\n输入终点：", start)); }

void AddYardLine() {
  if (!BeginPlanCommand()) return;
  const auto start = AskYardStart();
  if (!start) return;
  if (const auto end = AskYardEnd(*start)) Pen().Line(*start, *end);
}

void CopyYardLine() {
  if (!BeginPlanCommand()) return;
  const auto pick = kdedEntSel("\n选择要拷贝的直线:");
  if (!pick) return;
  const auto line = GetLineEndPoints(pick->id);
  if (!line) return kdedPrompt("\n选择的不是直线！");

  const auto distance = kdedGetReal(fmt::sprintf("%s<%g>", Text(Str::AskMoveDistance), kUsualTrackSpacing));
  if (distance.isCancel()) return;
  const Heading middle{kdgeMidPoint(line->start, line->end).inPlan(), DirectionInPlan(line->start, line->end)};
  const auto target = kdedGetPoint("\n指定目标位置！", middle.point);
  if (!target) return;

  const Side side = middle.Aside(*target) > KdGeContext::gTol.equalPoint ? Side::Left : Side::Right;
  const KdGeVector3d offset = SideNormal(middle.direction, side) * std::abs(distance.value_or(kUsualTrackSpacing));
  if (CheckPosition(middle.point + offset)) Pen().Line(line->start + offset, line->end + offset);
}

void AddYardBumper() {
  if (!BeginPlanCommand()) return;
  const auto end = PickLineEnd();
  if (!end) return;
  const KdGeVector3d across = end->direction.right() * kBarReach;
  Pen().Line(end->point + across, end->point - across);
}

void AddYardBumper2() {
  if (!BeginPlanCommand()) return;
  const auto end = PickLineEnd();
  if (!end) return;
  const KdGeVector3d across = end->direction.right() * kSymbolReach;
  const KdGePoint3d beyond = end->Advanced(kSymbolLegs).point;
  Pen().Polyline({beyond + across, end->point + across, end->point - across, beyond - across});
}

void MoveYardPoint() {
  if (BeginPlanCommand()) kdedPrompt("\n暂未实现！");
}
