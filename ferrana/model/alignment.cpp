#include "ferrana/model/alignment.h"

#include <algorithm>

#include "ferrana/model/plane_curve.h"

namespace {

// A foot is found to a thousandth of a millimetre, and no farther than a chord from where the centre line has it.
constexpr double kFootPrecision = 1e-6;
constexpr double kFootReach = 1;
constexpr int kFootSteps = 50;

// A clothoid of the parameter A² = r·l has turned by θ = s² / (2A²) after the length s. The point there is
// x + iy = ∫ e^(iθ) = s · Σ (iθ)^k / (k! (2k + 1)), whose terms fall fast for the angles of a transition.
KdGeVector3d ClothoidPoint(double s, double theta) {
  constexpr int kTerms = 40;
  double x = 0, y = 0, power = 1;  // θ^k / k!
  for (int k = 0; k < kTerms && power > 1e-17; ++k) {
    const double term = power / (2 * k + 1) * ((k / 2) % 2 == 0 ? 1 : -1);
    (k % 2 == 0 ? x : y) += term;
    power *= theta / (k + 1);
  }
  return {s * x, s * y};
}

}  // namespace

AlignmentFrame Alignment::Spiral::FrameAt(double distance) const {
  const double run = (distance - from) / (to - from);
  const double s = l * std::clamp(backwards ? 1 - run : run, 0.0, 1.0);
  const double theta = s * s / (2 * r * l);
  const KdGeVector3d across = SideNormal(along, turn), local = ClothoidPoint(s, theta);
  const KdGeVector3d tangent = along * std::cos(theta) + across * std::sin(theta);
  return {.point = start + along * local.x + across * local.y, .tangent = backwards ? -tangent : tangent};
}

Alignment::Alignment(KdGeCurve centreLine) : centreLine_(std::move(centreLine)) {}

Alignment::Alignment(const CPlaneLine& line) : centreLine_(line.centreLine) {
  for (std::size_t i = 1; i + 1 < line.nodes.size(); ++i) {
    const CPlaneNode& node = line.nodes[i];
    if (node.radius > 0 && (node.l1 > 0 || node.l2 > 0))
      sites_.push_back({line.nodes[i - 1].position, node.position, line.nodes[i + 1].position,
                        static_cast<double>(node.radius), node.l1, node.l2});
  }
}

// The chords of the centre line may lie a little outside the triangle.
constexpr double kChordMargin = 1;

// Within the box around the triangle.
bool Alignment::CurveSite::MayHold(const KdGePoint3d& onLine) const {
  const auto [minX, maxX] = std::minmax({previous.x, point.x, next.x});
  const auto [minY, maxY] = std::minmax({previous.y, point.y, next.y});
  return onLine.x >= minX - kChordMargin && onLine.x <= maxX + kChordMargin && onLine.y >= minY - kChordMargin &&
         onLine.y <= maxY + kChordMargin;
}

Alignment::SiteShape& Alignment::ShapeOf(std::size_t i) const {
  if (shapes_.empty()) shapes_.resize(sites_.size());
  if (shapes_[i]) return *shapes_[i];
  SiteShape& shape = shapes_[i].emplace();
  const CurveSite& site = sites_[i];
  const auto curve = ComputeCurve(site.previous, site.point, site.next, {site.radius, site.l1, site.l2});
  if (!curve || curve->transitionsOverlap) return shape;
  // The curve runs inside the triangle of its ends and the point.
  KdGeExtents box = KdGeExtents::between(curve->elements.zh, curve->elements.hz);
  box.add(site.point);
  shape.box = box.grownBy(kChordMargin);
  return shape;
}

const std::vector<Alignment::Spiral>& Alignment::SpiralsOf(std::size_t i) const {
  SiteShape& shape = ShapeOf(i);
  if (shape.spirals) return *shape.spirals;
  std::vector<Spiral>& spirals = shape.spirals.emplace();
  const CurveSite& site = sites_[i];
  const auto curve = ComputeCurve(site.previous, site.point, site.next, {site.radius, site.l1, site.l2});
  if (!curve || curve->transitionsOverlap) return spirals;
  const CurveElements& elements = curve->elements;
  const double r = curve->design.radius;
  AddSpiral(spirals, elements.zh, curve->incoming, curve->Turn(), r, curve->design.l1, elements.hy, false);
  AddSpiral(spirals, elements.hz, -curve->outgoing, Opposite(curve->Turn()), r, curve->design.l2, elements.yh, true);
  return spirals;
}

// Where the centre line does not run the transition from end to end, as after a change of the points without a new
// calculation, its chords are kept.
void Alignment::AddSpiral(std::vector<Spiral>& spirals, const KdGePoint3d& start, const KdGeVector3d& along, Side turn,
                          double r, double l, const KdGePoint3d& end, bool backwards) const {
  constexpr double kLengthMismatch = 1e-3;
  if (l <= 0) return;
  const auto first = centreLine_.distAtPoint(backwards ? end : start);
  const auto last = centreLine_.distAtPoint(backwards ? start : end);
  if (!first || !last || std::abs(*last - *first - l) > kLengthMismatch * l) return;
  spirals.push_back({*first, *last, start, along, turn, r, l, backwards});
}

std::optional<AlignmentFrame> Alignment::FrameAt(double distance) const {
  // At ZH the centre line would give the direction of the first chord, which starts there.
  constexpr double kAtEnd = 1e-6;
  const auto point = centreLine_.pointAtDist(distance);
  const auto tangent = centreLine_.firstDerivAtDist(distance);
  if (!point || !tangent) return std::nullopt;

  // Where two transitions meet, the one that starts there.
  const Spiral* within = nullptr;
  for (std::size_t i = 0; i < sites_.size(); ++i) {
    if (!sites_[i].MayHold(*point) || !ShapeOf(i).box.contains(*point)) continue;
    for (const Spiral& spiral : SpiralsOf(i))
      if (spiral.from <= distance + kAtEnd && distance <= spiral.to + kAtEnd && (!within || spiral.from > within->from))
        within = &spiral;
  }
  if (within) return within->FrameAt(distance);
  return AlignmentFrame{*point, tangent->normal()};
}

AlignmentFrame Alignment::ExtendedFrameAt(double distance) const {
  const double end = std::clamp(distance, 0.0, centreLine_.length());
  AlignmentFrame frame = FrameAt(end).value();
  frame.point += frame.tangent * (distance - end);
  return frame;
}

// The foot is where the tangent is square to the way to the point. Each step moves along the line by the way's
// component along the tangent, which closes in by the factor offset / radius.
std::optional<AlignmentFoot> Alignment::FootOf(const KdGePoint3d& point) const {
  if (centreLine_.isEmpty()) return std::nullopt;
  const KdGePoint3d target = point.inPlan();
  const auto closest = centreLine_.closestPointTo(target);
  const auto onChords = closest ? centreLine_.distAtPoint(*closest) : std::nullopt;
  if (!onChords) return std::nullopt;

  double distance = *onChords;
  bool found = false;
  for (int i = 0; i < kFootSteps && !found; ++i) {
    const AlignmentFrame frame = ExtendedFrameAt(distance);
    const double step = (target - frame.point).dot(frame.tangent);
    distance += step;
    found = std::abs(step) < kFootPrecision;
  }
  const double length = centreLine_.length();
  // Outside a corner of the line there is no perpendicular, and the corner is the foot.
  if (!found || std::abs(std::clamp(distance, 0.0, length) - *onChords) > kFootReach) distance = *onChords;

  const AlignmentFrame frame = ExtendedFrameAt(distance);
  const KdGeVector3d away = target - frame.point;
  return AlignmentFoot{.distance = distance,
                       .frame = frame,
                       .offset = away.length(),
                       .side = frame.tangent.cross(away).z < 0 ? Side::Right : Side::Left};
}

std::optional<double> Alignment::DistanceAt(const KdGePoint3d& point) const {
  if (const auto onChords = centreLine_.distAtPoint(point)) return onChords;
  const auto foot = FootOf(point);
  if (!foot) return std::nullopt;
  const double length = centreLine_.length();
  if (foot->offset > kOnLine || foot->distance < -kOnLine || foot->distance > length + kOnLine) return std::nullopt;
  return std::clamp(foot->distance, 0.0, length);
}

std::optional<KdGePoint3d> Alignment::PlaceOnLine(const KdGePoint3d& point) const {
  const auto distance = DistanceAt(point);
  return distance ? centreLine_.pointAtDist(*distance) : std::nullopt;
}
