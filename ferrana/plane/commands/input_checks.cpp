/*
 * Compares input with the limits of the model and prints the allowed range as soon as a value
 * fails, so that a caller only has to stop.
 */
#include "ferrana/plane/commands/input_checks.h"

#include "ferrana/model/limits.h"
#include "korvo/editor/input.h"

namespace {

bool CheckRange(bool inRange, std::string_view quantity, double lowest, double highest) {
  if (!inRange) kdutPrintf("\n%s必须在%.0f到%.0f之间！", quantity, lowest, highest);
  return inRange;
}

}  // namespace

bool CheckPosition(const KdGePoint3d& position) {
  return CheckRange(IsPlausiblePosition(position), "坐标", -kMaxCoordinate, kMaxCoordinate);
}

bool CheckStake(double stake) { return CheckRange(IsPlausibleStake(stake), "里程", -kMaxStake, kMaxStake); }

// The radius is tested first and a failure ends the check, so the designer gets at most one
// message. Both transitions share one test and one message.
bool CheckCurve(double radius, double l1, double l2) {
  return CheckRange(IsPlausibleRadius(radius), "圆半径", 0, kMaxRadius) &&
         CheckRange(IsPlausibleTransition(l1) && IsPlausibleTransition(l2), "缓和曲线长度", 0, kMaxTransitionLength);
}

std::optional<KdGePoint3d> AskPosition(Str prompt) {
  // A refused point leads straight back to the prompt; only a prompt that yields no point ends the
  // loop.
  while (const auto point = kdedGetPoint(Text(prompt)))
    if (CheckPosition(*point)) return point->inPlan();
  return std::nullopt;
}
