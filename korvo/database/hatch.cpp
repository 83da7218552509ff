#include <algorithm>
#include <array>

#include "korvo/database/annotations.h"
#include "korvo/database/transforms.h"
#include "korvo/desktop/text.h"

namespace {

constexpr double kDiagonalSpacing = 3.175, kDiagonalAngle = kPi / 4;
constexpr double kArcStep = kPi / 36;
// A pattern that is denser than this cannot be told from a solid fill.
constexpr std::size_t kMaxCrossings = 20'000;

// The loop with its arcs replaced by short chords.
std::vector<KdGePoint3d> flattened(const std::vector<KdGeVertex>& loop) {
  std::vector<KdGePoint3d> points;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    points.push_back(loop[i].point);
    const auto arc = KdGeArc::ofSegment(loop[i], loop[(i + 1) % loop.size()].point);
    for (double swept = kArcStep; arc && swept < std::abs(arc->sweep); swept += kArcStep)
      points.push_back(arc->pointAtAngle(arc->startAngle + std::copysign(swept, arc->sweep)));
  }
  return points;
}

// Parallel lines, numbered from the one through the origin, so that the patterns of neighbouring hatches join.
class PatternLines {
 public:
  PatternLines(double angle, double spacing) : direction_(KdGeVector3d::polar(angle)), spacing_(spacing) {}

  // False when the lines are too many.
  bool clipTo(const std::vector<KdGeVertex>& loop) {
    const auto points = flattened(loop);
    for (std::size_t i = 0; i < points.size(); ++i)
      if (!crossEdge(positionOf(points[i]), positionOf(points[(i + 1) % points.size()]))) return false;
    return true;
  }

  // Each line is inside the loops from its first crossing to the second, from the third to the fourth, and so on.
  void draw(KdDbGraphicsSink& sink) {
    std::ranges::sort(crossings_, {}, [](const Position& p) { return std::pair(p.line, p.along); });
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
      sink.path(std::array{vertexAt(crossings_[i]), vertexAt(crossings_[i + 1])}, false, 0);
  }

 private:
  struct Position {
    double line, along;
  };

  Position positionOf(const KdGePoint3d& point) const {
    const auto offset = point - KdGePoint3d{};
    return {offset.dot(direction_.left()) / spacing_, offset.dot(direction_)};
  }
  KdGeVertex vertexAt(const Position& p) const {
    return {KdGePoint3d{} + direction_ * p.along + direction_.left() * (p.line * spacing_)};
  }

  // An edge includes its lower end only, so a line through a corner still crosses a loop an even number of times.
  bool crossEdge(Position low, Position high) {
    if (high.line < low.line) std::swap(low, high);
    if (!std::isfinite(high.line - low.line)) return false;
    for (double line = std::ceil(low.line); line < high.line; ++line) {
      if (crossings_.size() == kMaxCrossings) return false;
      crossings_.push_back({line, std::lerp(low.along, high.along, (line - low.line) / (high.line - low.line))});
    }
    return true;
  }

  KdGeVector3d direction_;
  double spacing_;
  std::vector<Position> crossings_;
};

}  // namespace

void KdDbHatch::transformBy(const KdGeMatrix3d& transform) {
  for (auto& loop : loops)
    for (auto& vertex : loop) kddbTransformVertex(transform, vertex);
  patternScale *= kddbScaleOf(transform);
  // Mirroring turns the pattern's own 45° the other way.
  patternAngle = kddbTransformedAngle(transform, patternAngle + (transform.mirrors() ? 2 * kDiagonalAngle : 0));
}

void KdDbHatch::draw(KdDbGraphicsSink& sink) const {
  if (kdutEqualNoCase(pattern, kSolidPattern)) return sink.fill(loops);
  if (!kdutEqualNoCase(pattern, kDiagonalPattern)) {
    for (const auto& loop : loops)
      if (!loop.empty()) sink.path(loop, true, 0);
    return;
  }
  PatternLines lines(kDiagonalAngle + patternAngle, kDiagonalSpacing * patternScale);
  if (std::ranges::all_of(loops, [&](const auto& loop) { return lines.clipTo(loop); }))
    lines.draw(sink);
  else
    sink.fill(loops);
}

KdGeExtents KdDbHatch::extents() const {
  KdGeExtents box;
  for (const auto& loop : loops) box.add(kdgeExtentsOf(loop, true));
  return box;
}
