#include "ferrana/plane/design/curve_pair.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/model/limits.h"

namespace {

// From a curve's centre to the straight before it, and to the one after it: R + p.
double ReachBefore(const CurveDesign& curve) { return curve.radius + MakeTransition(curve.radius, curve.l1).shift; }
double ReachAfter(const CurveDesign& curve) { return curve.radius + MakeTransition(curve.radius, curve.l2).shift; }

// The first curve turns towards the second straight.
Side FirstTurn(const PairLegs& legs) {
  const KdGeVector3d onwards = (legs.second == legs.first ? legs.after : legs.second) - legs.first;
  return legs.In().cross(onwards).z > 0 ? Side::Left : Side::Right;
}

// The two centres lie T apart along the straight between the curves and S apart across it. The result is the angle δ
// by which that straight must turn from a direction across which they lie N apart: S cos δ - T sin δ = N.
// NaN when there is none.
double AngleOfStraight(const PairDesign& design, double s, double n) {
  const double t = MakeTransition(design.first.radius, design.first.l2).extension + design.straight +
                   MakeTransition(design.second.radius, design.second.l1).extension;
  return std::acos(n / std::hypot(s, t)) - std::atan2(t, s);
}

struct Deflections {
  double first, second;
};

Deflections ReverseDeflections(const PairLegs& legs, const PairDesign& design, const KdGePoint3d& curveStart) {
  const Side turn = FirstTurn(legs);
  const KdGeVector3d toCentre = legs.In() * MakeTransition(design.first.radius, design.first.l1).extension +
                                SideNormal(legs.In(), turn) * ReachBefore(design.first);
  const double centreBeyondSecondLeg = (curveStart - legs.second + toCentre).dot(SideNormal(legs.Out(), turn));
  const double second = AngleOfStraight(design, ReachAfter(design.first) + ReachBefore(design.second),
                                        centreBeyondSecondLeg + ReachAfter(design.second));
  const double betweenLegs = std::atan2(legs.In().cross(legs.Out()).z, legs.In().dot(legs.Out()));
  return {.first = second + TurnSign(turn) * betweenLegs, .second = second};
}

bool IsDeflection(double angle) { return angle > KdGeContext::gTol.equalVector && angle < kPi; }

bool IsAhead(const KdGePoint3d& from, const KdGeVector3d& direction, const KdGePoint3d& point) {
  return direction.dot(point - from) > KdGeContext::gTol.equalPoint;
}

KdGePoint3d FirstPoint(const PairLegs& legs, const CurveDesign& curve, const KdGePoint3d& curveStart,
                       double deflection) {
  return curveStart + legs.In() * ComputeTangentLengths(deflection, curve).t1;
}

CPlaneNode NodeAt(const KdGePoint3d& position, const CurveDesign& curve) {
  CPlaneNode node;
  node.position = position;
  node.radius = static_cast<int>(curve.radius);
  node.l1 = curve.l1;
  node.l2 = curve.l2;
  return node;
}

// The pair as the line will compute it, with the radii cut to whole metres as its points keep them. A formula leaves
// the designer's straight only where the curves are what it assumed: both turn, each has room for its transitions, and
// the second meets its leg where the first one's straight says.
std::optional<PairLayout> CheckBuilt(const PairLegs& legs, const PairDesign& design, const KdGePoint3d& first,
                                     const KdGePoint3d& second) {
  CPlaneLine line;
  line.nodes = {NodeAt(legs.before, {}), NodeAt(first, design.first), NodeAt(second, design.second),
                NodeAt(legs.after, {})};
  line.Calc();
  for (const std::size_t i : {1, 2}) {
    const auto curve = line.CurveAt(i);
    if (!curve || curve->transitionsOverlap) return std::nullopt;
  }
  if (std::abs(StraightAfter(line, 1) - design.straight) > kLengthResolution) return std::nullopt;
  return PairLayout{first, second, line.nodes[1].curve.deflection, line.nodes[2].curve.deflection};
}

// The second point is where the straight between the curves meets the second leg.
std::optional<PairLayout> LayOutFrom(const PairLegs& legs, const PairDesign& design, const KdGePoint3d& first,
                                     const Deflections& deflections) {
  if (!IsDeflection(deflections.first) || !IsDeflection(deflections.second)) return std::nullopt;
  const KdGeVector3d between = legs.In().rotated(TurnSign(FirstTurn(legs)) * deflections.first);
  const auto second = IntersectLines(first, between, legs.second, legs.after);
  if (!second || !IsPlausiblePosition(first) || !IsPlausiblePosition(*second)) return std::nullopt;

  const bool keepsOrder = IsAhead(legs.before, legs.In(), first) && IsAhead(first, between, *second) &&
                          IsAhead(*second, legs.Out(), legs.after);
  if (!keepsOrder) return std::nullopt;
  return CheckBuilt(legs, design, first, *second);
}

}  // namespace

PairLegs PairLegs::Of(const CPlaneLine& line, std::size_t first, std::size_t second, PairOrder order) {
  const bool forwards = order == PairOrder::WithLine;
  return {.before = line.nodes[forwards ? first - 1 : first + 1].position,
          .first = line.nodes[first].position,
          .second = line.nodes[second].position,
          .after = line.nodes[forwards ? second + 1 : second - 1].position};
}

std::optional<PairLayout> LayOutReverseCurve(const PairLegs& legs, const PairDesign& design,
                                             const KdGePoint3d& curveStart) {
  const Deflections deflections = ReverseDeflections(legs, design, curveStart);
  return LayOutFrom(legs, design, FirstPoint(legs, design.first, curveStart, deflections.first), deflections);
}

// Between parallel straights the deflections are the same wherever the curve starts.
std::optional<PairLayout> LayOutReverseCurveAtFirstPoint(const PairLegs& legs, const PairDesign& design) {
  return LayOutFrom(legs, design, legs.first, ReverseDeflections(legs, design, legs.first));
}

std::optional<PairLayout> LayOutShortenedBellMouth(const PairLegs& legs, const PairDesign& design,
                                                   const KdGePoint3d& curveStart, const KdGePoint3d& tiedPoint,
                                                   const CurveDesign& tied) {
  const double spacing = DistancePointToLine(legs.before, tiedPoint, legs.first);
  const double deflection = AngleOfStraight(design, ReachAfter(design.first) - ReachBefore(design.second),
                                            ReachAfter(design.first) - ReachBefore(tied) - spacing);
  const CurveDesign stored{std::trunc(design.first.radius), design.first.l1, design.first.l2};
  return LayOutFrom(legs, design, FirstPoint(legs, stored, curveStart, deflection), {deflection, deflection});
}
