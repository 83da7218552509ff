#include "ferrana/model/plane_curve.h"

#include <algorithm>

namespace {

constexpr double kSampleStep = 1;
constexpr double kMaxSamples = 10'000;  // a longer transition is a fault in the data, and is sampled more coarsely

// The clothoid that leaves a straight at `start` and reaches the radius r at `end`, after the length l. At the length s
// it has come x = s - s⁵ / (40 r²l²) along the straight and y = s³ / (6 r l) - s⁷ / (336 r³l³) away from it.
std::vector<KdGePoint3d> SampleClothoid(const KdGePoint3d& start, const KdGeVector3d& along, Side towards, double r,
                                        double l, const KdGePoint3d& end) {
  if (l <= 0) return {};
  const KdGeVector3d across = SideNormal(along, towards);
  const double step = std::max(kSampleStep, l / kMaxSamples);

  std::vector<KdGePoint3d> points{start};
  for (double s = step; s + step <= l; s += step) {
    const double k = s * s / (r * l);
    points.push_back(start + (along * (s * (1 - k * k / 40)) + across * (s * k / 6 * (1 - k * k / 56))));
  }
  points.push_back(end);
  return points;
}

// Counter-clockwise for a left turn. `turned` is what the transitions leave of the deflection.
double ArcSweep(double turned, double radius, Side turn) {
  const bool hasLength = std::abs(turned) * radius > KdGeContext::gTol.equalPoint;
  return hasLength ? TurnSign(turn) * kdgeNormalizeAngle(turned) : 0;
}

}  // namespace

TangentLengths ComputeTangentLengths(double deflection, const CurveDesign& design) {
  const Transition entry = MakeTransition(design.radius, design.l1), exit = MakeTransition(design.radius, design.l2);
  const double halfTangent = std::tan(deflection / 2);
  const double skew = (exit.shift - entry.shift) / std::sin(deflection);
  return {.t1 = (design.radius + entry.shift) * halfTangent + entry.extension + skew,
          .t2 = (design.radius + exit.shift) * halfTangent + exit.extension - skew};
}

std::vector<KdGePoint3d> PlaneCurve::EntryPoints() const {
  return SampleClothoid(elements.zh, incoming, Turn(), design.radius, design.l1, elements.hy);
}

std::vector<KdGePoint3d> PlaneCurve::ExitPoints() const {
  return SampleClothoid(elements.hz, -outgoing, Opposite(Turn()), design.radius, design.l2, elements.yh);
}

CurveElements ComputeCorner(const KdGePoint3d& previous, const KdGePoint3d& point, const KdGePoint3d& next) {
  const KdGeVector3d in = point - previous, out = next - point;
  const double angle = in.isZeroLength() || out.isZeroLength() ? 0 : in.angleTo(out, kZAxis);
  const bool turnsLeft = angle <= kPi;
  return {.deflection = turnsLeft ? angle : kTwoPi - angle,
          .turnsLeft = turnsLeft,
          .zh = point,
          .hy = point,
          .yh = point,
          .hz = point};
}

std::optional<PlaneCurve> ComputeCurve(const KdGePoint3d& previous, const KdGePoint3d& point, const KdGePoint3d& next,
                                       const CurveDesign& design) {
  const KdGeVector3d in = point - previous, out = next - point;
  if (design.radius <= 0 || in.isZeroLength() || out.isZeroLength() || in.isParallelTo(out)) return std::nullopt;

  PlaneCurve curve{.design = {design.radius, std::max(design.l1, 0.0), std::max(design.l2, 0.0)},
                   .point = point,
                   .incoming = in.normal(),
                   .outgoing = out.normal(),
                   .elements = ComputeCorner(previous, point, next)};
  CurveElements& elements = curve.elements;
  const auto [r, l1, l2] = curve.design;
  const double alpha = elements.deflection;
  const Transition entry = MakeTransition(r, l1), exit = MakeTransition(r, l2);

  const auto [t1, t2] = ComputeTangentLengths(alpha, curve.design);
  if (!std::isfinite(t1 + t2)) return std::nullopt;
  elements.t1 = t1;
  elements.t2 = t2;
  elements.length = curve.design.Length(alpha);
  elements.zh = point - curve.incoming * t1;
  elements.hz = point + curve.outgoing * t2;

  const KdGeVector3d inwards = SideNormal(curve.incoming, curve.Turn());
  const double turned = alpha - entry.angle - exit.angle;
  curve.arc = {.center = point + (curve.incoming * (entry.extension - t1) + inwards * (r + entry.shift)),
               .radius = r,
               .startAngle = (-inwards).angleOnPlane() + TurnSign(curve.Turn()) * entry.angle,
               .sweep = ArcSweep(turned, r, curve.Turn())};
  curve.transitionsOverlap = turned < 0 && curve.arc.sweep != 0;
  // From JD to the circle, whose centre lies R + p1 inside the incoming straight and R + p2 inside the outgoing one.
  elements.external = point.distanceTo(curve.arc.center) - r;
  elements.circularLength = r * std::abs(curve.arc.sweep);
  elements.hy = curve.arc.pointAtAngle(curve.arc.startAngle);
  elements.yh = curve.arc.pointAtAngle(curve.arc.startAngle + curve.arc.sweep);
  return curve;
}
