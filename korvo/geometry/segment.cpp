#include "korvo/geometry/segment.h"

namespace geometry {
namespace {

// An arc that leaves its chord by less than the rounding of a survey coordinate is a straight.
constexpr double kFlatSagitta = 1e-8;

double circumference(const Segment& arc) { return kTwoPi / std::abs(arc.curvature); }

// From the start to the place at `distance`.
KdGeVector3d chordTo(const Segment& segment, double distance) {
  if (segment.isStraight()) return segment.tangent * distance;
  const double half = segment.curvature * distance / 2;
  return segment.tangent.rotated(half) * (2 * std::sin(half) / segment.curvature);
}

// The foot on the whole line or circle; on a circle, within half a turn of the segment's middle.
double unboundedFoot(const Segment& segment, const KdGeVector3d& offset) {
  const double along = offset.dot(segment.tangent);
  if (segment.isStraight()) return along;

  const double bend = std::abs(segment.curvature);
  const double sine = bend * along, cosine = 1 - segment.curvature * offset.dot(segment.tangent.left());
  const bool isCenter = std::hypot(sine, cosine) < kFlatSagitta * bend;
  const double distance = isCenter ? 0 : std::atan2(sine, cosine) / bend, turn = circumference(segment);
  return distance + turn * std::round(((segment.from + segment.to) / 2 - distance) / turn);
}

Candidates crossStraights(const Segment& shorter, const Segment& longer) {
  const KdGeVector3d normal = longer.tangent.left();
  const double approach = shorter.tangent.dot(normal);
  if (approach == 0) return {};
  return {.crossings = {shorter.pointAt((longer.start - shorter.start).dot(normal) / approach)}};
}

// Seen from its start, a line or circle with left normal n is f(p) = k p² - 2 n·p = 0. Taking the right multiple of
// the arc's equation from that of the flatter segment cancels p² and leaves the line through their common points.
Candidates crossArc(const Segment& arc, const Segment& flatter) {
  const double k = arc.curvature;
  const KdGeVector3d n = arc.tangent.left(), m = flatter.tangent.left(), w = flatter.start - arc.start;
  const KdGeVector3d normal = m + w * flatter.curvature - n * (flatter.curvature / k);
  if (normal.dot(normal) == 0) return {};  // concentric
  const KdGeVector3d base = normal * ((flatter.curvature * w.dot(w) / 2 + m.dot(w)) / normal.dot(normal));
  const KdGeVector3d along = normal.left().normal();
  const auto at = [&](double u) { return arc.start + (base + along * u); };

  // f(base + u along) = k u² + 2 h u + c; the roots are taken in the form that does not cancel.
  const double h = -n.dot(along), c = k * base.dot(base) - 2 * n.dot(base), discriminant = h * h - k * c;
  const KdGePoint3d touch = arc.pointAt(unboundedFoot(arc, base + along * (-h / k)));
  if (!(discriminant > 0)) return {touch};
  const double q = -(h + std::copysign(std::sqrt(discriminant), h));
  return {touch, {at(q / k), at(c / q)}};
}

}  // namespace

std::optional<Segment> Segment::between(const KdGeVertex& from, const KdGePoint3d& to) {
  const KdGePoint3d start = from.point.inPlan(), end = to.inPlan();
  const double chord = start.distanceTo(end);
  if (chord <= kEqualPoint || !std::isfinite(chord)) return std::nullopt;
  const KdGeVector3d direction = (end - start) / chord;
  if (std::abs(from.bulge) * chord / 2 < kFlatSagitta) return Segment{start, end, direction, 0, chord};

  const double half = 2 * std::atan(from.bulge);
  const double curvature = 4 / (from.bulge + 1 / from.bulge) / chord, length = 2 * half / curvature;
  if (!std::isfinite(length)) return std::nullopt;
  return Segment{start, end, direction.rotated(-half), curvature, length};
}

Segment Segment::prolonged(bool backwards, bool forwards) const {
  const double room = isStraight() ? std::numeric_limits<double>::infinity() : circumference(*this) - length;
  const double share = backwards && forwards ? room / 2 : room;
  Segment result = *this;
  if (backwards) result.from -= share;
  if (forwards) result.to += share;
  return result;
}

double Segment::sagitta() const {
  return isStraight() ? 0 : 2 * std::pow(std::sin(sweep() / 4), 2) / std::abs(curvature);
}

// r² (θ - sin θ) / 2, by its series where the difference would cancel.
double Segment::bulgeArea() const {
  constexpr double kSmallSweep = 1e-2;
  const double angle = sweep();
  if (std::abs(angle) < kSmallSweep) return length * length * angle / 12 * (1 - angle * angle / 20);
  return (angle - std::sin(angle)) / (2 * curvature * curvature);
}

// An arc reaches furthest where it runs parallel to an axis.
KdGeExtents Segment::extents() const {
  KdGeExtents box = KdGeExtents::between(start, end);
  if (isStraight()) return box;
  for (const KdGeVector3d& axis : {kXAxis, kYAxis, -kXAxis, -kYAxis}) {
    const double distance = tangent.angleTo(axis, kZAxis * curvature) / std::abs(curvature);
    if (distance < length) box.add(pointAt(distance));
  }
  return box;
}

KdGePoint3d Segment::pointAt(double distance) const {
  return distance == length ? end : start + chordTo(*this, distance);
}

KdGeVector3d Segment::tangentAt(double distance) const {
  return isStraight() ? tangent : tangent.rotated(curvature * distance);
}

double Segment::bulgeBetween(double fromDistance, double toDistance) const {
  return std::tan(curvature * (toDistance - fromDistance) / 4);
}

Foot Segment::footOf(const KdGePoint3d& point) const {
  const KdGeVector3d offset = point - start;
  const double distance = std::clamp(unboundedFoot(*this, offset), from, to);
  const KdGeVector3d gap = distance == length ? point - end : offset - chordTo(*this, distance);
  return {distance, gap.dot(gap)};
}

Candidates candidatesOf(const Segment& a, const Segment& b) {
  if (a.isStraight() && b.isStraight()) return a.length <= b.length ? crossStraights(a, b) : crossStraights(b, a);
  return std::abs(a.curvature) >= std::abs(b.curvature) ? crossArc(a, b) : crossArc(b, a);
}

}  // namespace geometry
