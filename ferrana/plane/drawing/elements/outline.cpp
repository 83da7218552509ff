#include "ferrana/plane/drawing/elements/outline.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/plane/drawing/opposite.h"

namespace {

constexpr double kStep = 1;
constexpr double kMaxSteps = 100'000;  // a longer edge is a fault in the data, and is sampled more coarsely

void AppendEdge(std::vector<KdGePoint3d>& corners, const OutlineEdge& edge, const LineRange& range, bool backwards) {
  const auto append = [&](double distance) {
    if (const auto beside = GetOffsetPointAtDist(range.line, distance, edge.offset, edge.side))
      corners.push_back(beside->point);
  };
  const double length = range.to - range.from, step = std::max(kStep, length / kMaxSteps);
  for (double along = 0; along <= length + KdGeContext::gTol.equalPoint; along += step)
    append(backwards ? range.to - along : range.from + along);
  append(backwards ? range.from : range.to);
}

}  // namespace

std::optional<LineRange> ClipToLine(const LineRange& range) {
  const auto& [line, from, to] = range;
  const double length = line.length();
  if (line.isEmpty() || !std::isfinite(to - from) || std::max(from, to) < 0 || std::min(from, to) > length) return {};
  return LineRange{line, std::clamp(from, 0.0, length), std::clamp(to, 0.0, length)};
}

std::optional<LineRange> RangeOpposite(const LineRange& range, const KdGeCurve& other) {
  const Alignment line(range.line);
  const auto from = DistanceOpposite(line, range.from, other), to = DistanceOpposite(line, range.to, other);
  if (!from || !to) return std::nullopt;
  return LineRange{other, *from, *to};
}

std::vector<KdGePoint3d> ComputeOutline(const OutlineEdge& out, const OutlineEdge& back) {
  const auto outRange = ClipToLine(out.range), backRange = ClipToLine(back.range);
  if (!outRange || !backRange) return {};

  std::vector<KdGePoint3d> corners;
  AppendEdge(corners, out, *outRange, /*backwards=*/false);
  AppendEdge(corners, back, *backRange, /*backwards=*/true);
  return corners;
}
