#include "ferrana/plane/drawing/elements/outline.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// A straight of 100 m, an arc of radius 300 through 0.5 rad and a straight of 100 m, at survey coordinates.
constexpr KdGePoint3d kOrigin{39512345, 3456789};
constexpr double kRadius = 300, kSweep = 0.5, kArcStart = 100, kArcEnd = kArcStart + kRadius * kSweep;

// The line worked out by hand: `turn` is +1 for a left-hand arc, -1 for a right-hand one.
struct HandLine {
  double turn;

  KdGePoint3d Centre() const { return kOrigin + KdGeVector3d{kArcStart, turn * kRadius}; }
  double Heading(double distance) const {
    return turn * (std::clamp(distance, kArcStart, kArcEnd) - kArcStart) / kRadius;
  }
  KdGePoint3d PointAt(double distance) const {
    if (distance <= kArcStart) return kOrigin + KdGeVector3d{distance, 0};
    const double heading = Heading(distance);
    const KdGePoint3d onArc = Centre() + KdGeVector3d{std::sin(heading), -std::cos(heading)} * (turn * kRadius);
    return onArc + KdGeVector3d::polar(heading) * std::max(distance - kArcEnd, 0.0);
  }
  KdGePoint3d Beside(double distance, Side side, double offset) const {
    return PointAt(distance) + KdGeVector3d::polar(Heading(distance) + TurnSign(side) * kHalfPi) * offset;
  }
  KdGeCurve Curve() const {
    return KdGeCurve::polyline({{PointAt(0)},
                                {PointAt(kArcStart), turn * std::tan(kSweep / 4)},
                                {PointAt(kArcEnd)},
                                {PointAt(kArcEnd + 100)}});
  }
  // How far the point lies from the line, piece by piece.
  double DistanceTo(const KdGePoint3d& point) const {
    const auto toSegment = [&](const KdGePoint3d& a, const KdGePoint3d& b) {
      const KdGeVector3d ab = b - a;
      const double t = std::clamp((point - a).dot(ab) / ab.dot(ab), 0.0, 1.0);
      return point.distanceTo(a + ab * t);
    };
    const KdGeVector3d fromCentre = point - Centre();
    const double angle = turn * std::atan2(turn * fromCentre.x, -turn * fromCentre.y);  // swept to the foot
    const double onArc = angle >= 0 && angle <= kSweep ? std::abs(fromCentre.length() - kRadius) : 1e9;
    return std::min(
        {toSegment(PointAt(0), PointAt(kArcStart)), onArc, toSegment(PointAt(kArcEnd), PointAt(kArcEnd + 100))});
  }
};

TEST(Outline, KeepsWithinAMillimetreOfTheOffsetLineAndEndsSquareToItsChainages) {
  const struct {
    double turn, from, to;
    Side side;
    double near, far;
  } cases[] = {
      {1, 50, 280, Side::Left, 1.5, 7},   // inside a left-hand arc
      {1, 50, 280, Side::Right, 1.5, 7},  // outside it
      {-1, 130, 170, Side::Right, 2, 8},  // within a right-hand arc
      {-1, 20, 90, Side::Left, 2, 8},     // a straight alone
      {1, 120, 300, Side::Left, 0, 5.5},  // from the arc to the line's end, along the line itself
  };
  for (const auto& [turn, from, to, side, near, far] : cases) {
    const HandLine hand{turn};
    const LineRange range{hand.Curve(), from, to};
    const auto corners = ComputeOutline({range, side, near}, {range, side, far});
    const std::string where = fmt::format("turn {} from {} to {} at {}", turn, from, to, near);
    ASSERT_GE(corners.size(), 4) << where;

    // The near edge runs from `from` to `to`, and the far edge back.
    const auto turnAt = std::ranges::adjacent_find(corners, [&](const KdGePoint3d& a, const KdGePoint3d& b) {
      return a.isEqualTo(hand.Beside(to, side, near), {1e-6}) && b.isEqualTo(hand.Beside(to, side, far), {1e-6});
    });
    ASSERT_NE(turnAt, corners.end()) << where;
    EXPECT_TRUE(corners.front().isEqualTo(hand.Beside(from, side, near), {1e-6})) << where;
    EXPECT_TRUE(corners.back().isEqualTo(hand.Beside(from, side, far), {1e-6})) << where;

    const auto split = static_cast<std::size_t>(turnAt - corners.begin()) + 1;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
      if (i + 1 == split) continue;  // the end across the two edges
      const double offset = i < split ? near : far;
      EXPECT_NEAR(hand.DistanceTo(corners[i]), offset, 1e-6) << where << ", corner " << i;
      const KdGePoint3d middle = corners[i] + (corners[i + 1] - corners[i]) / 2;
      EXPECT_NEAR(hand.DistanceTo(middle), offset, 1e-3) << where << ", chord " << i;
    }
  }
}

TEST(Outline, BesideAStraightHasOnlyItsCorners) {
  const LineRange range{
      KdGeCurve::polyline({{kOrigin}, {kOrigin + KdGeVector3d{40, 30}}, {kOrigin + KdGeVector3d{80, 60}}}), 10, 90};
  const auto corners = ComputeOutline({range, Side::Left, 1}, {range, Side::Left, 3});
  const KdGeVector3d along{0.8, 0.6}, left{-0.6, 0.8};
  const KdGePoint3d expected[] = {kOrigin + along * 10 + left, kOrigin + along * 90 + left,
                                  kOrigin + along * 90 + left * 3, kOrigin + along * 10 + left * 3};
  ASSERT_EQ(corners.size(), 4);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(corners[i].isEqualTo(expected[i])) << i;
}

// A curve drawn in pieces of a metre, as a transition is: the outline leaves out what a longer chord covers.
TEST(Outline, FollowsACurveOfShortPiecesWithinAMillimetreInFewerChords) {
  constexpr double kR = 1500, kOffset = 2;
  std::vector<KdGeVertex> vertices;
  for (int s = 0; s <= 200; ++s)
    vertices.push_back({kOrigin + KdGeVector3d{kR * std::sin(s / kR), kR * (1 - std::cos(s / kR))}});
  const LineRange range{KdGeCurve::polyline(vertices), 20.5, 179.5};
  const auto corners = ComputeOutline({range, Side::Left, kOffset}, {range, Side::Left, kOffset + 3});

  // The near edge ends where the far one begins, at the offset of the range's end, half way along a piece (the
  // pieces are a little shorter than a metre).
  const KdGeVector3d last = vertices[180].point - vertices[179].point;
  const KdGePoint3d farStart = vertices[179].point + last / 2 + last.left() * (kOffset + 3);
  const auto split = std::ranges::find_if(corners, [&](const KdGePoint3d& p) { return p.isEqualTo(farStart, {1e-4}); });
  ASSERT_NE(split, corners.end());
  const std::vector<KdGePoint3d> nearEdge(corners.begin(), split);
  EXPECT_LT(nearEdge.size(), 160 / 2) << "a chord for every piece";

  const auto distanceToEdge = [&](const KdGePoint3d& point) {
    double nearest = 1e9;
    for (std::size_t i = 0; i + 1 < nearEdge.size(); ++i) {
      const KdGeVector3d chord = nearEdge[i + 1] - nearEdge[i];
      const double t = std::clamp((point - nearEdge[i]).dot(chord) / chord.dot(chord), 0.0, 1.0);
      nearest = std::min(nearest, point.distanceTo(nearEdge[i] + chord * t));
    }
    return nearest;
  };
  for (int s = 21; s < 180; ++s) {
    const KdGeVector3d piece = vertices[s + 1].point - vertices[s].point;
    EXPECT_LE(distanceToEdge(vertices[s].point + piece.left() * kOffset), 1e-3) << "at " << s;
  }
}

}  // namespace
