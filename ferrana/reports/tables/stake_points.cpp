#include "ferrana/reports/tables/stake_points.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/plane/drawing/labels.h"

namespace {

constexpr double kSampleStep = 20, kMaxSampledLength = 1e6;  // metres

}  // namespace

bool IsTooLongToSample(const CPlaneLine& line) { return line.centreLine.length() > kMaxSampledLength; }

std::vector<StructStakePos> SampleLine(const CPlaneLine& line, const std::string& plainType) {
  if (IsTooLongToSample(line)) return {};
  const double length = line.centreLine.length();
  std::vector<StructStakePos> samples;
  for (double distance = 0; distance < length; distance += kSampleStep) {
    if (length < distance + kSampleStep)
      samples.push_back({length, Text(Str::EndPoint)});
    else
      samples.push_back({distance, distance == 0 ? Text(Str::StartPoint) : plainType});
  }
  return samples;
}

void AppendMainPoints(std::vector<StructStakePos>& records, const CPlaneLine& line) {
  const auto append = [&](const KdGePoint3d& point, Str type) {
    if (const auto distance = line.centreLine.distAtPoint(point)) records.push_back({*distance, Text(type)});
  };
  for (std::size_t i = 1; line.IsInnerNode(i); ++i) {
    const CPlaneNode& node = line.nodes[i];
    if (node.IsFork()) {
      append(node.position, Str::ForkPoint);
      continue;
    }
    append(node.curve.zh, Str::PointZH);
    append(node.curve.hz, Str::PointHZ);
    append(node.curve.hy, Str::PointHY);
    append(node.curve.yh, Str::PointYH);
  }
}

std::string MarkedStakePrefix(const CPlaneRoute& route, const CPlaneConfig& config, Side side) {
  return MarkOf(config, side) + route.Line(side).stakePrefix;
}
