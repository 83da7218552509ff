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

bool IsOnAnyLine(const CPlaneRoute& route, const KdGePoint3d& point) {
  const auto holdsPoint = [&](const CAssistLine& line) { return PlaceOnTrack(line.lineId, point).has_value(); };
  return route.IsPosOnLines(point) || std::ranges::any_of(route.AssistLines(), holdsPoint);
}

// A leg that could not be drawn still holds the points of its last drawing.
bool IsConnected(const CPlaneRoute& route, const CrossoverLeg& leg) {
  return leg.trackId.isValid() && IsOnAnyLine(route, leg.startPoint) && IsOnAnyLine(route, leg.endPoint);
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
    const bool hasOneLeg = crossover.type != CrossoverType::Scissors;
    if (IsConnected(*this, crossover.firstLeg) && (hasOneLeg || IsConnected(*this, crossover.secondLeg))) continue;
    kdutPrintf(Text(Str::CrossoverDrawingFailed), crossover.code, crossover.stake);
    sound = false;
  }
  return sound;
}
