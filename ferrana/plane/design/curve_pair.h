// Two curves of a line with a straight of a given length between them: reverse curves and bell mouths.
//
//   before ──────── first
//                        ╲
//                         second ──────── after
//
// A pair is worked out from its first curve to its second, which may be against the direction of the line. Its curves
// are seen that way too: the first one's l2 and the second one's l1 lie next to the straight between them.
#pragma once

#include <optional>

#include "ferrana/model/plane_curve.h"

enum class PairOrder { WithLine, AgainstLine };

// A curve of the line as a pair sees it, or the other way round.
constexpr CurveDesign InOrder(const CurveDesign& curve, PairOrder order) {
  return order == PairOrder::WithLine ? curve : CurveDesign{curve.radius, curve.l2, curve.l1};
}

// The outer straights. `first` and `second` are one point where the straights meet in it.
struct PairLegs {
  static PairLegs Of(const CPlaneLine& line, std::size_t first, std::size_t second, PairOrder order);

  KdGeVector3d In() const { return (first - before).normal(); }
  KdGeVector3d Out() const { return (after - second).normal(); }
  bool AreParallel() const { return (first - before).isParallelTo(after - second); }

  KdGePoint3d before, first, second, after;
};

struct PairDesign {
  CurveDesign first, second;
  double straight;
};

// The two intersection points and their deflections. None of the functions below has a result when the curves cannot
// bridge the gap, a point would pass its neighbour, the transitions of a curve leave it no arc, or the line would not
// have the straight between the curves that the design asks for.
struct PairLayout {
  KdGePoint3d first, second;
  double firstDeflection, secondDeflection;
};

// An S-curve that leaves the first straight at `curveStart`. The straights need not be parallel.
std::optional<PairLayout> LayOutReverseCurve(const PairLegs& legs, const PairDesign& design,
                                             const KdGePoint3d& curveStart);

// An S-curve between parallel straights whose first point stays where it is.
std::optional<PairLayout> LayOutReverseCurveAtFirstPoint(const PairLegs& legs, const PairDesign& design);

// A shortened bell mouth, whose deflection is tied to the curve `tied` at `tiedPoint` of the route's other line.
std::optional<PairLayout> LayOutShortenedBellMouth(const PairLegs& legs, const PairDesign& design,
                                                   const KdGePoint3d& curveStart, const KdGePoint3d& tiedPoint,
                                                   const CurveDesign& tied);
