/*
 * Gathers places along a line as distances with a type, for the stake tables to sort and turn into
 * chainages.
 */
#include "ferrana/reports/tables/stake_points.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/limits.h"
#include "ferrana/model/main_points.h"
#include "ferrana/plane/drawing/labels.h"

namespace {

constexpr double kSampleStep = 20;  // metres

}  // namespace

bool IsTooLongToSample(const CPlaneLine& line) { return line.centreLine.length() > kMaxLineLength; }

std::vector<StructStakePos> SampleLine(const CPlaneLine& line, const std::string& plainType) {
  if (IsTooLongToSample(line)) return {};
  const double length = line.centreLine.length();
  std::vector<StructStakePos> samples;
  // A line of 50 m gives 0, 20 and 50: at 40 less than a full step is left, so the end takes that
  // sample's place.
  for (double distance = 0; distance < length; distance += kSampleStep) {
    if (length < distance + kSampleStep)
      samples.push_back({length, Text(Str::EndPoint)});
    else
      samples.push_back({distance, distance == 0 ? Text(Str::StartPoint) : plainType});
  }
  return samples;
}

void AppendMainPoints(std::vector<StructStakePos>& records, const CPlaneLine& line) {
  // Starts at 1 and stops at the first node that is not inner, which leaves out both ends of the
  // line.
  for (std::size_t i = 1; line.IsInnerNode(i); ++i)
    for (const auto& [distance, name] : MainPointsOf(line.nodes[i], line.centreLine))
      records.push_back({distance, name});
}

std::string MarkedStakePrefix(const CPlaneRoute& route, const CPlaneConfig& config, Side side) {
  return MarkOf(config, side) + route.Line(side).stakePrefix;
}
