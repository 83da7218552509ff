#include "ferrana/plane/drawing/elements/outline.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/plane/drawing/opposite.h"

namespace {

constexpr double kChordError = 0.001;   // m: how far a chord of the outline may stray from the offset line
constexpr double kMaxChords = 100'000;  // in one arc; more is a fault in the data, and is drawn more coarsely

// The offset line of an arc is an arc about the same centre, so its chords keep within kChordError when each spans
// at most 2·acos(1 - e/r) of it.
int ChordsOfArc(const KdGeArc& arc, double offsetRadius) {
  const double most = 2 * std::acos(std::clamp(1 - kChordError / std::abs(offsetRadius), -1.0, 1.0));
  return static_cast<int>(std::clamp(std::ceil(std::abs(arc.sweep) / most), 1.0, kMaxChords));
}

// Whether `middle` lies on the chord from `start` to `end`, so that the chord alone draws it.
bool IsBetween(const KdGePoint3d& start, const KdGePoint3d& middle, const KdGePoint3d& end) {
  const KdGeVector3d chord = end - start;
  const double along = (middle - start).dot(chord) / chord.dot(chord);
  return along > 0 && along < 1 && (start + chord * along).isEqualTo(middle);
}

// A straight segment gives its ends, an arc its chords; a point where two segments meet at an angle comes once on
// either side's normal.
// The edge's points so far begin at `start`.
void AppendOffsetSegment(std::vector<KdGePoint3d>& points, std::size_t start, const KdGeVertex& from,
                         const KdGePoint3d& to, const OutlineEdge& edge) {
  const auto append = [&](const KdGePoint3d& point, const KdGeVector3d& tangent) {
    const KdGePoint3d beside = point + SideNormal(tangent, edge.side) * edge.offset;
    const std::size_t count = points.size() - start;
    if (count > 0 && points.back().isEqualTo(beside)) return;
    if (count >= 2 && IsBetween(points.end()[-2], points.back(), beside)) points.pop_back();
    points.push_back(beside);
  };
  const auto arc = KdGeArc::ofSegment(from, to);
  if (!arc) {
    append(from.point, to - from.point);
    append(to, to - from.point);
    return;
  }
  const double turn = arc->sweep > 0 ? 1 : -1;  // the tangent is the radius turned by a quarter that way
  const double offsetRadius = arc->radius - turn * TurnSign(edge.side) * edge.offset;
  const int chords = ChordsOfArc(*arc, offsetRadius);
  const auto angleAt = [&](int i) { return arc->startAngle + arc->sweep * i / chords; };
  append(from.point, KdGeVector3d::polar(angleAt(0) + turn * kHalfPi));
  for (int i = 1; i < chords; ++i) points.push_back(arc->center + KdGeVector3d::polar(angleAt(i), offsetRadius));
  append(to, KdGeVector3d::polar(angleAt(chords) + turn * kHalfPi));
}

// The edge beside its range, square to the line at every point.
void AppendEdge(std::vector<KdGePoint3d>& corners, const OutlineEdge& edge, const LineRange& range, bool backwards) {
  if (range.to - range.from <= KdGeContext::gTol.equalPoint) {
    const double at = backwards ? range.from : range.to;
    if (const auto beside = GetOffsetPointAtDist(range.line, at, edge.offset, edge.side))
      corners.push_back(beside->point);
    return;
  }
  const std::size_t start = corners.size();
  const KdGeCurve stretch = range.line.between(range.from, range.to);
  const std::vector<KdGeVertex>& vertices = stretch.vertices();
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
    AppendOffsetSegment(corners, start, vertices[i], vertices[i + 1].point, edge);
  if (backwards) std::reverse(corners.begin() + static_cast<std::ptrdiff_t>(start), corners.end());
}

}  // namespace

std::optional<LineRange> ClipToLine(const LineRange& range) {
  const auto& [line, from, to] = range;
  const double length = line.length();
  if (line.isEmpty() || !std::isfinite(to - from) || std::max(from, to) < 0 || std::min(from, to) > length) return {};
  return LineRange{line, std::clamp(from, 0.0, length), std::clamp(to, 0.0, length)};
}

std::optional<LineRange> RangeOpposite(const LineRange& range, const KdGeCurve& other) {
  const auto from = DistanceOpposite(range.line, range.from, other), to = DistanceOpposite(range.line, range.to, other);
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
