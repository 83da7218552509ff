#include "ferrana/elements/tools/stake_additions.h"

#include <algorithm>

#include "ferrana/cadutil/steps.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/main_points.h"

namespace {

double DistanceWithinLine(const LineChainage& chainage, double stake) {
  return std::clamp(chainage.DistanceAtStake(stake, /*afterChain=*/false), 0.0, chainage.CentreLine().length());
}

// The line's end chainage means its end, also where a broken chain makes that chainage occur twice.
double RangeEnd(const LineChainage& chainage, double stake) {
  const double length = chainage.CentreLine().length();
  return std::abs(stake - chainage.ExactStakeAtDistance(length)) <= kSamePlace ? length
                                                                               : DistanceWithinLine(chainage, stake);
}

std::vector<NamedDistance> StepPlaces(const std::vector<double>& distances, std::optional<double> lineEnd) {
  std::vector<NamedDistance> places;
  for (const double distance : distances) places.push_back({distance, distance == 0 ? Text(Str::StartPoint) : ""});
  if (!lineEnd || places.empty()) return places;

  if (places.back().distance > 0) places.pop_back();
  places.push_back({*lineEnd, Text(Str::EndPoint)});
  return places;
}

void AppendCurvePlaces(std::vector<NamedDistance>& places, const CPlaneLine& line, double rangeEnd) {
  for (std::size_t i = 1; line.IsInnerNode(i); ++i) {
    const auto points = MainPointsOf(line.nodes[i], line.centreLine);
    if (!points.empty() && points.front().distance > rangeEnd + kSamePlace) return;
    places.insert(places.end(), points.begin(), points.end());
  }
}

CSection StakeAt(const LineChainage& chainage, const NamedDistance& place) {
  const MarkedStake marked = chainage.MarkedStakeAtDistance(place.distance);
  CSection stake;
  stake.stake = marked.stake;
  stake.stakeMark = marked.afterChain;
  stake.name = place.name;
  return stake;
}

}  // namespace

std::optional<std::vector<CSection>> GenerateStepStakes(const CPlaneRoute& route, const StakeRange& range) {
  const LineChainage chainage = route.RightChainage();
  const double from = DistanceWithinLine(chainage, range.from), to = RangeEnd(chainage, range.to);
  const auto distances = StepsBetween(from, to, range.step);
  if (!distances) return std::nullopt;

  std::vector<CSection> stakes;
  if (chainage.CentreLine().isEmpty()) return stakes;
  auto places = StepPlaces(*distances, to == route.GetRightLength() ? std::optional(to) : std::nullopt);
  AppendCurvePlaces(places, route.right, to);
  stakes.reserve(places.size());
  for (const NamedDistance& place : places) stakes.push_back(StakeAt(chainage, place));
  return stakes;
}

void ComputeStakePoints(const CPlaneRoute& route, std::vector<CSection>& stakes) {
  const LineChainage chainage = route.RightChainage();
  for (CSection& stake : stakes)
    stake.position = chainage.PointAt(stake.stake, stake.stakeMark != 0).value_or(stake.position);
}
