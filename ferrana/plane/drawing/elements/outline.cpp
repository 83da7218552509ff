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

// How far a point lies from the chord from `start` to `end`; beyond its ends, from the nearer end.
double DistanceFromChord(const KdGePoint3d& point, const KdGePoint3d& start, const KdGePoint3d& end) {
  const KdGeVector3d chord = end - start;
  if (chord.isZeroLength()) return point.distanceTo(start);
  const double along = std::clamp((point - start).dot(chord) / chord.dot(chord), 0.0, 1.0);
  return point.distanceTo(start + chord * along);
}

// The points of one edge, each offset square to its line. A point is left out where the chord that passes it keeps
// within kChordError of it and of every point left out before it since the last kept one: a straight then has only
// its ends, and a transition drawn in short pieces no more chords than an arc.
class OffsetEdge {
 public:
  OffsetEdge(std::vector<KdGePoint3d>& points, const OutlineEdge& edge)
      : points_(points), start_(points.size()), edge_(edge) {}

  // A straight segment gives its ends, an arc its chords.
  void AddSegment(const KdGeVertex& from, const KdGePoint3d& to) {
    const auto arc = KdGeArc::ofSegment(from, to);
    if (!arc) {
      Join(from.point, Normal(to - from.point));
      pending_ = {to, Normal(to - from.point)};
      return;
    }
    const double turn = arc->sweep > 0 ? 1 : -1;  // the tangent is the radius turned by a quarter that way
    const double offsetRadius = arc->radius - turn * TurnSign(edge_.side) * edge_.offset;
    const int chords = ChordsOfArc(*arc, offsetRadius);
    const auto angleAt = [&](int i) { return arc->startAngle + arc->sweep * i / chords; };
    Join(from.point, Normal(KdGeVector3d::polar(angleAt(0) + turn * kHalfPi)));
    for (int i = 1; i < chords; ++i) Add(arc->center + KdGeVector3d::polar(angleAt(i), offsetRadius));
    pending_ = {to, Normal(KdGeVector3d::polar(angleAt(chords) + turn * kHalfPi))};
  }

  // Gives where the edge's points begin.
  std::size_t Finish() {
    if (pending_) Add(pending_->point + pending_->normal * edge_.offset);
    pending_.reset();
    return start_;
  }

 private:
  struct End {
    KdGePoint3d point;
    KdGeVector3d normal;
  };

  KdGeVector3d Normal(const KdGeVector3d& tangent) const { return SideNormal(tangent, edge_.side); }

  // Where two segments meet at a slight angle, their offsets meet at the mitre, which strays from the offset of a
  // rounded corner by offset·(1/cos(angle/2) - 1). A sharper corner is cut off square to either segment.
  void Join(const KdGePoint3d& point, const KdGeVector3d& normal) {
    if (pending_ && pending_->point.isEqualTo(point)) {
      const KdGeVector3d sum = pending_->normal + normal;
      const double halfCos = sum.length() / 2;  // cos(angle/2)
      if (halfCos > 0.5 && edge_.offset * (1 / halfCos - 1) <= kChordError) {
        pending_.reset();
        return Add(point + sum / (2 * halfCos * halfCos) * edge_.offset);
      }
    }
    Finish();
    Add(point + normal * edge_.offset);
  }

  void Add(const KdGePoint3d& point) {
    const std::size_t count = points_.size() - start_;
    if (count > 0 && points_.back().isEqualTo(point)) return;
    if (count >= 2 && Passes(points_.end()[-2], point)) {
      passed_.push_back(points_.back());
      points_.back() = point;
      return;
    }
    passed_.clear();
    points_.push_back(point);
  }

  bool Passes(const KdGePoint3d& from, const KdGePoint3d& to) const {
    const auto near = [&](const KdGePoint3d& point) { return DistanceFromChord(point, from, to) <= kChordError; };
    return near(points_.back()) && std::ranges::all_of(passed_, near);
  }

  std::vector<KdGePoint3d>& points_;
  std::size_t start_;
  const OutlineEdge& edge_;
  std::optional<End> pending_;       // the end of the last segment, which the next may share
  std::vector<KdGePoint3d> passed_;  // left out since the last point kept
};

// The edge beside its range.
void AppendEdge(std::vector<KdGePoint3d>& corners, const OutlineEdge& edge, const LineRange& range, bool backwards) {
  if (range.to - range.from <= KdGeContext::gTol.equalPoint) {
    const double at = backwards ? range.from : range.to;
    if (const auto beside = GetOffsetPointAtDist(range.line, at, edge.offset, edge.side))
      corners.push_back(beside->point);
    return;
  }
  OffsetEdge offset(corners, edge);
  const KdGeCurve stretch = range.line.between(range.from, range.to);
  const std::vector<KdGeVertex>& vertices = stretch.vertices();
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) offset.AddSegment(vertices[i], vertices[i + 1].point);
  const std::size_t start = offset.Finish();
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
