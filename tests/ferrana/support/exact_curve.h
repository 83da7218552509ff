// A curve as a train runs it, from its curvature alone and without any series, and a line that holds it between two
// straights of 100 m. Tests measure what the program computes against this.
#pragma once

#include <algorithm>

#include "ferrana/cadutil/side.h"
#include "ferrana/model/plane_line.h"
#include "tests/ferrana/support/routes.h"

// A place of an exact curve, at the length s from ZH.
struct ExactPlace {
  static constexpr double kApproach = 100;

  double s;
  KdGePoint3d point;
  KdGeVector3d tangent;

  // Along the centre line of ExactCurve::Line.
  double Distance() const { return kApproach + s; }
  KdGePoint3d Beside(double offset, Side side) const { return point + SideNormal(tangent, side) * offset; }
};

struct ExactCurve {
  static constexpr double kApproach = ExactPlace::kApproach;

  KdGePoint3d zh;
  double heading, turnSign, r, l1, arc, l2;

  double Length() const { return l1 + arc + l2; }

  // At the length s from ZH; before it and behind HZ the straights go on.
  double HeadingAt(double s) const {
    s = std::clamp(s, 0.0, Length());
    const double entry = std::min(s, l1), exit = std::max(s - l1 - arc, 0.0);
    const double turned = (l1 > 0 ? entry * entry / (2 * l1) : 0) + s - entry - (l2 > 0 ? exit * exit / (2 * l2) : 0);
    return heading + turnSign * turned / r;
  }
  KdGeVector3d TangentAt(double s) const { return KdGeVector3d::polar(HeadingAt(s)); }

  KdGePoint3d PointAt(double s) const {
    if (s < 0) return zh + TangentAt(0) * s;
    if (s > Length()) return PointAt(Length()) + TangentAt(s) * (s - Length());
    constexpr int kSteps = 20'000;
    KdGeVector3d way;
    for (int i = 0; i < kSteps; ++i) way = way + KdGeVector3d::polar(HeadingAt((i + 0.5) * s / kSteps), s / kSteps);
    return zh + way;
  }

  // Where the two straights meet.
  KdGePoint3d IntersectionPoint() const {
    const KdGePoint3d hz = PointAt(Length());
    const KdGeVector3d in = TangentAt(0), out = TangentAt(Length());
    return zh + in * ((hz - zh).cross(out).z / in.cross(out).z);
  }

  // The centre of the circular curve.
  KdGePoint3d Centre() const { return PointAt(l1) + TangentAt(l1).left() * (turnSign * r); }

  // From kApproach before ZH to kApproach behind HZ.
  std::vector<NodeAt> Nodes() const {
    const KdGePoint3d ip = IntersectionPoint(), start = PointAt(-kApproach), end = PointAt(Length() + kApproach);
    return {{start.x, start.y}, {ip.x, ip.y, static_cast<int>(r), l1, l2}, {end.x, end.y}};
  }

  // With its centre line computed; the distance along it is kApproach + s.
  CPlaneLine Line() const {
    CPlaneLine line = LineThrough(Nodes());
    line.Calc();
    return line;
  }
};
