#include "ferrana/elements/commands/track_redraw.h"

#include <algorithm>
#include <tuple>

#include "ferrana/cadutil/sections.h"
#include "ferrana/model/plane_route.h"

namespace {

constexpr int kMaxRounds = 100;
constexpr double kAtRest = 1.5 * LineChainage::kResolution;  // a rounded chainage may flip by one unit

// Draws the kind that was edited, moves the other to it and draws that.
using Round = void (*)(CPlaneRoute&);

void MoveLinesToCrossovers(CPlaneRoute& route) {
  route.DrawCrossovers(ElementDrawMode::Edited);
  route.AttachCrossoversToAssistLines();
  route.DrawAssistLines(ElementDrawMode::Edited);
}

void MoveCrossoversToLines(CPlaneRoute& route) {
  route.DrawAssistLines(ElementDrawMode::Edited);
  route.UpdateCrossoverStakes();
  route.DrawCrossovers(ElementDrawMode::Edited);
}

std::vector<KdGePoint3d> TrackEnds(const CPlaneRoute& route) {
  std::vector<KdGePoint3d> ends;
  for (const CAssistLine& line : route.AssistLines()) ends.insert(ends.end(), {line.startPoint, line.endPoint});
  for (const CCrossover& crossover : route.crossovers)
    ends.insert(ends.end(), {crossover.firstLeg.startPoint, crossover.firstLeg.endPoint});
  return ends;
}

// Gives the distance by which it moved a track's end at most.
double RunRound(Round round, CPlaneRoute& route) {
  const std::vector<KdGePoint3d> before = TrackEnds(route);
  round(route);
  const std::vector<KdGePoint3d> after = TrackEnds(route);

  double farthest = 0;
  for (std::size_t i = 0; i < before.size(); ++i) farthest = std::max(farthest, before[i].distanceTo(after[i]));
  return farthest;
}

// Gives up when the corrections grow.
bool RepeatUntilAtRest(Round round, CPlaneRoute& route) {
  round(route);
  const double firstCorrection = RunRound(round, route);
  double correction = firstCorrection;
  for (int i = 0; i < kMaxRounds && correction > kAtRest && correction <= firstCorrection; ++i)
    correction = RunRound(round, route);
  return correction <= kAtRest;
}

// Beside a straight, one round closes every joint. Beside a curve the move changes the angle at which the two tracks
// meet, and with it the joint, so it takes several. Where they lead nowhere, only the first round counts.
void JoinTracks(Round round, CPlaneRoute& route) {
  auto lists = std::tie(route.crossovers, route.stopLines, route.turnBackLines);
  const auto asEdited = std::tuple(route.crossovers, route.stopLines, route.turnBackLines);
  if (RepeatUntilAtRest(round, route)) return;

  std::apply([](auto&... list) { (EraseAllSectionEntities(list), ...); }, lists);
  lists = asEdited;
  route.DrawAssistLines(ElementDrawMode::Edited);
  round(route);
}

}  // namespace

void RedrawAfterCrossoverChange(CPlaneRoute& route) {
  JoinTracks(MoveLinesToCrossovers, route);
  RedrawAssistLineEnds(route);
}

void RedrawAfterAssistLineChange(CPlaneRoute& route) {
  JoinTracks(MoveCrossoversToLines, route);
  RedrawAssistLineEnds(route);
}

void RedrawAssistLineEnds(CPlaneRoute& route) {
  route.UpdateAssistLineEndTypes();
  route.DrawAssistLines(ElementDrawMode::Edited);
}
