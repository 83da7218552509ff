// Keeps a route's stop and turn-back lines in step with the crossovers that join them.
#include <fmt/printf.h>

#include <algorithm>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/data_server.h"
#include "ferrana/model/siding.h"
#include "korvo/editor/input.h"

namespace {

// The last of the route's stop and turn-back lines whose `member` has that value, or null.
auto* LastAssistLine(auto& route, auto member, const auto& value) {
  decltype(route.stopLines.data()) found = nullptr;
  for (auto& line : route.AssistLines())
    if (line.*member == value) found = &line;
  return found;
}

// Where a crossover from or to a main line runs by a curve into an end of a stop or turn-back line.
struct CurveJoint {
  void SetLineStake(const MarkedStake& marked) const {
    (atLineStart ? line.stake : line.endStake) = marked.stake;
    if (atLineStart)
      line.stakeMark = marked.afterChain;
    else
      line.endMark = marked.afterChain;
  }

  CAssistLine& line;
  bool atLineStart;
  KdGePoint3d point;  // that end of the crossover
};

bool IsLaidForward(const LineChainage& chainage, const CAssistLine& line) {
  return chainage.DistanceAtStake(line.stake, line.stakeMark != 0) <=
         chainage.DistanceAtStake(line.endStake, line.endMark != 0);
}

std::optional<CurveJoint> FindCurveJoint(CPlaneRoute& route, const CCrossover& crossover) {
  const bool atEnd = IsMainLine(crossover.start.line);
  const CrossoverEnd& onMainLine = atEnd ? crossover.start : crossover.end;
  const CrossoverEnd& joint = atEnd ? crossover.end : crossover.start;
  if (!IsMainLine(onMainLine.line) || !IsAssistLine(joint.line) || joint.join != IntersectType::Curve) return {};
  CAssistLine* line = route.FindAssistLineByCode(joint.lineCode);
  if (!line) return {};

  // Running the way that the line was laid, a crossover enters it at its start and leaves it at its end.
  const bool runsAsLaid = IsForward(crossover.direction) == IsLaidForward(route.RightChainage(), *line);
  return CurveJoint{.line = *line,
                    .atLineStart = atEnd == runsAsLaid,
                    .point = atEnd ? crossover.firstLeg.endPoint : crossover.firstLeg.startPoint};
}

// Along the line, from its start to the foot of the point.
std::optional<double> DistanceOfFoot(const LineChainage& chainage, const KdGePoint3d& point) {
  const auto foot = chainage.Project(point);
  if (!foot) return std::nullopt;
  return chainage.DistanceAtStake(foot->stake, foot->afterChain);
}

// A crossover's chainage is that of its start, which may lie some way from the joint, also beyond a broken chain.
void MoveJointTo(const KdGePoint3d& target, const CurveJoint& joint, const LineChainage& chainage,
                 CCrossover& crossover) {
  const auto start = DistanceOfFoot(chainage, crossover.firstLeg.startPoint);
  const auto from = DistanceOfFoot(chainage, joint.point), to = DistanceOfFoot(chainage, target);
  if (!start || !from || !to) return;

  const double distance = *to - (*from - *start);
  crossover.stake = chainage.ExactStakeAtDistance(distance);
  crossover.stakeMark = chainage.MarkedStakeAtDistance(distance).afterChain;
}

// A line is attached to a crossover by a rounded chainage, so their ends miss each other by up to that rounding.
std::optional<PlaceOnCurve> PlaceOnTrack(KdDbObjectId trackId, const KdGePoint3d& point) {
  constexpr KdGeTol kRounding{.equalPoint = 2 * LineChainage::kResolution};
  const KdGeCurve track = GetPolylineShape(trackId);
  if (track.isEmpty()) return std::nullopt;
  const bool atEnd = point.isEqualTo(track.startPoint(), kRounding) || point.isEqualTo(track.endPoint(), kRounding);
  return atEnd ? PlaceOnCurve::AtEnd : IsPointOnCurve(track, point);
}

std::optional<PlaceOnCurve> PlaceOnCrossover(const CCrossover& crossover, const KdGePoint3d& point) {
  const auto onFirstLeg = PlaceOnTrack(crossover.firstLeg.trackId, point);
  return onFirstLeg ? onFirstLeg : PlaceOnTrack(crossover.secondLeg.trackId, point);
}

AssistLineEndType EndTypeAt(const KdGePoint3d& point, const std::vector<CCrossover>& crossovers) {
  for (const auto& crossover : crossovers | std::views::reverse)
    if (const auto place = PlaceOnCrossover(crossover, point))
      return *place == PlaceOnCurve::AtEnd ? AssistLineEndType::None : AssistLineEndType::Turnout;
  return AssistLineEndType::BufferStop;
}

bool IsOnLine(const CPlaneRoute& route, const CrossoverEnd& end, const KdGePoint3d& point) {
  if (IsMainLine(end.line))
    return route.Line(end.line == LinePosition::Left ? Side::Left : Side::Right)
        .centreLine.firstDerivAt(point)
        .has_value();
  const auto lineId = route.GetAssistLineIdByCode(end.lineCode);
  return lineId && PlaceOnTrack(*lineId, point);
}

// Across the right line from `point`, positive to its left: where a line that a crossover joins lies. A stop or
// turn-back line lies where its record says, also before it has been drawn there.
std::optional<double> OffsetOfLine(const CPlaneRoute& route, const CrossoverEnd& end, const KdGePoint3d& point) {
  const auto signedOffset = [](Side side, double distance) { return side == Side::Left ? distance : -distance; };
  if (end.line == LinePosition::Right) return 0.0;
  if (end.line == LinePosition::Left) {
    const auto near = route.left.centreLine.closestPointTo(point);
    const auto across = near ? ProjectPointToPolyline(*near, route.right.centreLine) : std::nullopt;
    return across ? std::optional(signedOffset(across->side, across->distance)) : std::nullopt;
  }
  const CAssistLine* siding = LastAssistLine(route, &CAssistLine::code, end.lineCode);
  return siding ? std::optional(signedOffset(siding->side, siding->distance)) : std::nullopt;
}

// The side of the right line's direction to which a track from `from` at `point` must turn off to reach `to`.
// None where the two lie side by side.
std::optional<Side> SideOfEndLine(const CPlaneRoute& route, const CrossoverEnd& from, const CrossoverEnd& to,
                                  const KdGePoint3d& point) {
  const auto start = OffsetOfLine(route, from, point), end = OffsetOfLine(route, to, point);
  if (!start || !end || std::abs(*end - *start) < KdGeContext::gTol.equalPoint) return std::nullopt;
  return *end > *start ? Side::Left : Side::Right;
}

// A leg joins its lines where it starts on the one, ends on the other, and runs across from the first to the second.
// One that could not be drawn still holds the points of its last drawing.
bool JoinsItsLines(const CPlaneRoute& route, const CrossoverLeg& leg, const CrossoverEnd& from,
                   const CrossoverEnd& to) {
  if (!leg.trackId.isValid() || !IsOnLine(route, from, leg.startPoint) || !IsOnLine(route, to, leg.endPoint))
    return false;
  const auto side = SideOfEndLine(route, from, to, leg.startPoint);
  const auto along = route.GetRightDirAtNearPos(leg.startPoint);
  if (!side || !along) return true;
  return (along->cross(leg.endPoint - leg.startPoint).z > 0 ? Side::Left : Side::Right) == *side;
}

bool IsSound(const CPlaneRoute& route, const CCrossover& crossover) {
  if (!JoinsItsLines(route, crossover.firstLeg, crossover.start, crossover.end)) return false;
  // The second leg of a scissors crossover runs from the other main line back to the first.
  return crossover.type != CrossoverType::Scissors ||
         JoinsItsLines(route, crossover.secondLeg, crossover.end, crossover.start);
}

}  // namespace

CAssistLine* CPlaneRoute::FindAssistLineByCode(std::string_view code) {
  return LastAssistLine(*this, &CAssistLine::code, code);
}

std::optional<KdDbObjectId> CPlaneRoute::GetAssistLineIdByCode(std::string_view code) const {
  const CAssistLine* line = LastAssistLine(*this, &CAssistLine::code, code);
  return line ? std::optional(line->lineId) : std::nullopt;
}

std::optional<std::string> CPlaneRoute::GetAssistLineCodeById(KdDbObjectId lineId) const {
  const CAssistLine* line = LastAssistLine(*this, &CAssistLine::lineId, lineId);
  return line ? std::optional(line->code) : std::nullopt;
}

bool CPlaneRoute::IsAssistLineCodeUsed(const CAssistLine& line, std::string_view code) const {
  return std::ranges::any_of(AssistLines(), [&](const auto& other) { return &other != &line && other.code == code; });
}

void CPlaneRoute::MakeAssistLineCode(CAssistLine& line) {
  if (!IsAssistLine(line.type)) return;
  std::string code = fmt::sprintf("%s%g%s%g", line.type == LinePosition::StopLine ? "TC" : "ZF", line.stake,
                                  Text(line.side == Side::Right ? Str::Right : Str::Left), line.distance);
  if (code == line.code) return;
  while (IsAssistLineCodeUsed(line, code)) code += "_1";
  RenameAssistLine(line, std::move(code));
}

void CPlaneRoute::RenameAssistLine(CAssistLine& line, std::string newCode) {
  if (newCode == line.code) return;
  ReplaceCrossoverLineCode(line.code, newCode);
  line.code = std::move(newCode);
}

bool CPlaneRoute::ReplaceCrossoverLineCode(std::string_view oldCode, std::string_view newCode) {
  if (oldCode.empty()) return false;
  bool replaced = false;
  for (auto& crossover : crossovers) {
    for (CrossoverEnd* end : {&crossover.start, &crossover.end}) {
      if (end->lineCode != oldCode) continue;
      end->lineCode = newCode;
      replaced = true;
    }
  }
  return replaced;
}

void CPlaneRoute::AttachCrossoversToAssistLines() {
  const LineChainage chainage = RightChainage();
  for (const auto& crossover : crossovers) {
    if (crossover.firstLeg.startPoint == crossover.firstLeg.endPoint) continue;  // never drawn, so it has no place
    const auto joint = FindCurveJoint(*this, crossover);
    const auto siding = joint ? ComputeSiding(*this, chainage, joint->line) : std::nullopt;
    if (!siding) continue;

    if (const auto stake = chainage.Project(joint->atLineStart ? joint->point : joint->point - siding->shift))
      joint->SetLineStake(*stake);
  }
}

void CPlaneRoute::UpdateCrossoverStakes() {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;

  const LineChainage onRight = RightChainage(), onLeft = LeftChainage(*config);
  for (auto& crossover : crossovers) {
    const auto joint = FindCurveJoint(*this, crossover);
    const auto siding = joint ? ComputeSiding(*this, onRight, joint->line) : std::nullopt;
    if (!siding) continue;

    const LineChainage& chainage = crossover.start.line == LinePosition::Left ? onLeft : onRight;
    MoveJointTo(joint->atLineStart ? siding->start : siding->end, *joint, chainage, crossover);
  }
}

void CPlaneRoute::UpdateAssistLineEndTypes() {
  for (auto& line : AssistLines()) {
    line.startType = EndTypeAt(line.startPoint, crossovers);
    line.endType = EndTypeAt(line.endPoint, crossovers);
  }
}

bool CPlaneRoute::CheckCrossovers() const {
  bool sound = true;
  for (const auto& crossover : crossovers) {
    if (IsSound(*this, crossover)) continue;
    kdutPrintf(Text(Str::CrossoverDrawingFailed), crossover.code, crossover.stake);
    sound = false;
  }
  return sound;
}

void CPlaneRoute::AimCrossoversAt(const CAssistLine& line) {
  for (auto& crossover : crossovers) {
    if (crossover.start.lineCode != line.code && crossover.end.lineCode != line.code) continue;
    const KdGePoint3d& start = crossover.firstLeg.startPoint;
    if (start == crossover.firstLeg.endPoint) continue;  // never drawn, so it has no place
    if (const auto side = SideOfEndLine(*this, crossover.start, crossover.end, start))
      crossover.direction = DirectionTowards(*side, crossover.direction);
  }
}
