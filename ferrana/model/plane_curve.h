// The curve at an intersection point: a circular arc between two clothoids. The route update, the drag and the design
// tools all compute it here.
//
//   ZH ── entry transition ── HY ── arc ── YH ── exit transition ── HZ
#pragma once

#include <optional>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "ferrana/model/plane_line.h"
#include "korvo/geometry/curve.h"

// A clothoid of length l turns by `angle` (β), moves a circle of radius r inwards by `shift` (p) and starts
// `extension` (m) earlier.
struct Transition {
  double shift, extension, angle;
};

constexpr Transition MakeTransition(double r, double l) {
  const double k = l * l / (r * r);
  return {.shift = r * k / 24 * (1 - k / 112), .extension = l / 2 * (1 - k / 120), .angle = l / (2 * r)};
}

// What the designer chooses. Design tools may try a radius that is no whole number.
struct CurveDesign {
  double radius, l1, l2;

  static CurveDesign Of(const CPlaneNode& node) { return {static_cast<double>(node.radius), node.l1, node.l2}; }

  // Of the whole curve, and of the arc alone, which is negative where the transitions overlap.
  constexpr double Length(double deflection) const { return radius * deflection + (l1 + l2) / 2; }
  constexpr double ArcLength(double deflection) const { return radius * deflection - (l1 + l2) / 2; }
};

struct TangentLengths {
  double t1, t2;
};
// For a deflection inside (0, π).
TangentLengths ComputeTangentLengths(double deflection, const CurveDesign& design);

struct PlaneCurve {
  Side Turn() const { return elements.turnsLeft ? Side::Left : Side::Right; }
  // From ZH to HY, and from HZ back to YH: a point at every metre. Empty for a transition of no length.
  std::vector<KdGePoint3d> EntryPoints() const;
  std::vector<KdGePoint3d> ExitPoints() const;

  CurveDesign design;
  KdGePoint3d point;                // the intersection point
  KdGeVector3d incoming, outgoing;  // the unit directions of the two straights
  CurveElements elements;
  KdGeArc arc;              // from HY to YH
  bool transitionsOverlap;  // they leave no room for an arc, which then runs almost all the way round
};

// None where the line can only take a corner: without a radius, on a neighbour, straight on or straight back.
std::optional<PlaneCurve> ComputeCurve(const KdGePoint3d& previous, const KdGePoint3d& point, const KdGePoint3d& next,
                                       const CurveDesign& design);

// What such a corner stores: deflection and turn, no lengths, and the point itself as its main points.
CurveElements ComputeCorner(const KdGePoint3d& previous, const KdGePoint3d& point, const KdGePoint3d& next);

// Lengths closer than this print alike in the tables, which give millimetres.
constexpr double kLengthResolution = 0.0005;

// The straight from the end of the curve at `front` to the start of the next one: the spacing of the two points less
// both their tangent lengths. Negative where the curves overlap. The ends of the line and fork points have no tangent.
double StraightAfter(const CPlaneLine& line, std::size_t front);
