/*
 * Checks the conversion between positions, distances along a line and chainages, for the right
 * line of a route and its optional left line. A chain is a place where the count jumps. A jump
 * forward skips values and a jump back repeats them, so a chainage needs a mark to tell which of
 * two places is meant. On straight routes the expected values can be worked out by hand; on curves
 * they come from ExactCurve or from the crossing that CrossingOf computes, and must agree within
 * half a millimetre.
 */
#include "ferrana/model/chainage.h"

#include "ferrana/model/plane_config.h"
#include "tests/ferrana/support/drawing.h"
#include "tests/ferrana/support/exact_curve.h"
#include "tests/ferrana/support/routes.h"

namespace {

using testing::DoubleNear;
using testing::Optional;

constexpr double kHalfMillimetre = 5e-4;

// At survey coordinates, turning either way, with equal and unequal transitions.
const ExactCurve kTransitionCurves[] = {
    {{500123.456, 3500234.567}, 0.4, +1, 300, 40, 120, 40},
    {{39512345.678, 3456789.012}, 5.1, -1, 450, 30, 200, 90},
    {{500000, 3500000}, 1.3, +1, 250, 60, 80, 25.5},
};

using Place = ExactPlace;

// Through both transitions and a little of the arc and straights around them. The curve is walked in steps of a
// centimetre, each along the heading at its middle.
std::vector<Place> PlacesAlong(const ExactCurve& exact, double reach, double step) {
  constexpr double kStep = 0.01;
  std::vector<Place> places;
  KdGePoint3d point = exact.PointAt(-reach);
  const int substeps = static_cast<int>(std::round(step / kStep));
  // s is 0 at ZH, and negative on the straight before it. A place is stored before the walk goes
  // on, so point and s belong together.
  for (double s = -reach; s <= exact.Length() + reach; s += step) {
    places.push_back({s, point, exact.TangentAt(s)});
    // After the first place the walk uses headings alone. A step of 0.7 is cut into 70 pieces, the
    // first of them along the heading at s + 0.005.
    for (int i = 0; i < substeps; ++i)
      point += KdGeVector3d::polar(exact.HeadingAt(s + (i + 0.5) * step / substeps), step / substeps);
  }
  return places;
}

// A line at a constant offset from the exact curve, finely chorded: each of its points lies square across from one of
// the curve's.
KdGeCurve ParallelTo(const ExactCurve& exact, double offset, Side side) {
  // Half-metre chords on a radius of 250 - 5 = 245, the sharpest here, leave the arc by 0.5 * 0.5
  // / (8 * 245), about 0.13 mm. The line runs 10 m past the curve at both ends, further than the 5
  // m that the test of the foot looks at, so a foot does not fall off its end.
  std::vector<KdGeVertex> vertices;
  for (const Place& place : PlacesAlong(exact, 10, 0.5))
    vertices.push_back({place.point + SideNormal(place.tangent, side) * offset});
  return KdGeCurve::polyline(vertices);
}

TEST(Chainage, CountsOnFromTheFarSideOfEachChainInTheOrderOfTheLine) {
  // In the first list the chain at 1000 is met first, so 2000 is reached at 1000 + 995 = 1995 m,
  // and 2500 m reads 2010 + 505 = 2515. Where one jump passes over the next chain, both gains
  // still count: 1001 + 100 + 10 = 1111. A chain that lies before the start, as at -50, counts
  // from the start on.
  const struct {
    std::vector<ChainAt> chains;
    double x, stake;
  } cases[] = {
      {{{2000, 2010}, {1000, 1005}}, 1000, 1000},  // at a chain is before it
      {{{2000, 2010}, {1000, 1005}}, 1500, 1505},
      {{{2000, 2010}, {1000, 1005}}, 2500, 2515},
      {{{1000, 900}, {1050, 1052}, {1100, 1103}}, 1110, 1010},
      {{{1000, 1100}, {1050, 1060}}, 1001, 1111},  // the first jumps over the second
      {{{-50, -40}}, 0, 10},
      {{{1000.1, 1200}}, 1000.1, 1000.1},
      {{}, 1.23456, 1.2346},
  };
  for (const auto& [chains, x, stake] : cases)
    EXPECT_EQ(StraightRoute(3000, chains).GetRightStakeByPos({x, 0}), stake) << "at " << x;
}

TEST(Chainage, RoundsLargeAndNegativeValues) {
  CPlaneRoute route = StraightRoute(100);
  // Scaled to four decimals, this chainage is about 3e10, more than a 32-bit integer holds.
  route.right.startStake = 3'000'000;
  EXPECT_EQ(route.GetRightStakeByPos({1.23456, 0}), 3'000'001.2346);
  route.right.startStake = -2;
  EXPECT_EQ(route.GetRightStakeByPos({2 - 1.23456, 0}), -1.2345);
}

TEST(Chainage, TheMarkChoosesBetweenTheTwoPlacesOfARepeatedChainage) {
  const CPlaneRoute route = StraightRoute(3000, {{2000, 2050}, {1000, 900}});
  // The count drops to 900 at 1000 m, so 2000 is reached at 1000 + 1100 = 2100 m. 950 therefore
  // stands at 950 m and at 1050 m, while 899 stands before the chain alone and its mark changes
  // nothing. 2951 would lie at 3001 m, past the end.
  const struct {
    double stake;
    bool afterChain;
    std::optional<double> distance;
  } cases[] = {
      {899, true, 899},    {950, false, 950},   {950, true, 1050}, {1001, false, 1101},
      {2020, false, 2120},  // skipped by the chain, and so counted without it
      {2060, false, 2110}, {2950, false, 3000}, {2951, false, {}}, {-1, false, {}},
  };
  for (const auto& [stake, afterChain, distance] : cases)
    EXPECT_EQ(route.GetRightDistByStake(stake, afterChain), distance) << stake;
}

TEST(Chainage, TheMarkAlsoWorksForAChainThatJumpsBackOverAnother) {
  const CPlaneRoute route = StraightRoute(3000, {{1000, 1005}, {1020, 980}});
  EXPECT_EQ(route.GetRightDistByStake(990, false), 990);
  // 1020 is reached at 1000 + 15 = 1015 m, where the count falls back to 980, so 990 comes again
  // 10 m later. 1002 is skipped by the first chain and counted after the second, at 1015 + 22 =
  // 1037 m.
  EXPECT_EQ(route.GetRightDistByStake(990, true), 1025);
  EXPECT_EQ(route.GetRightDistByStake(1002, true), 1037);
}

TEST(Chainage, LeadsFromEveryPointOfBothLinesBackToIt) {
  // Near 39.5 million, neighbouring doubles lie about 7e-9 m apart, so a point computed on the
  // line cannot be expected to lie on it exactly.
  constexpr double kEast = 39'512'000, kNorth = 3'456'000;
  CPlaneRoute route = RouteThrough({{kEast, kNorth},
                                    {kEast + 900, kNorth + 100, 450, 60, 40},
                                    {kEast + 1300, kNorth + 900},
                                    {kEast + 2400, kNorth + 800}});
  route.right.startStake = 250;
  route.CreateLeftLine({});
  route.fieldChains = FieldChains({{2100, 2160.5}, {1000, 930}});
  route.leftFieldChains = FieldChains({{600, 640}, {2500, 2380.25}});
  route.left.nodes[1].chain.stake = 1700;
  route.left.nodes[1].chain.stakeAfter = 1660;
  route.right.Calc();
  route.left.Calc();

  CPlaneConfig config;
  // The left line now counts leftFieldChains in place of fieldChains.
  config.separateFieldChains = true;
  for (const Side side : {Side::Right, Side::Left}) {
    const LineChainage chainage = route.ChainageOf(side, config);
    int repeated = 0;
    for (double distance = 0; distance < chainage.CentreLine().length(); distance += 7.3) {
      const KdGePoint3d point = *chainage.CentreLine().pointAtDist(distance);
      const auto [stake, afterChain] = *chainage.Project(point);
      EXPECT_EQ(chainage.StakeAt(point), stake);
      // The mark that Project gives has to be passed on. Without it, a point just after a backward
      // jump would come back at the earlier place.
      EXPECT_THAT(chainage.PointAt(stake, afterChain), Optional(IsAt(point.x, point.y))) << distance;
      repeated += afterChain;
    }
    // Backward jumps repeat 70 m on the right line, from 1000 to 930, and 40 and 119.75 m on the
    // left. With a sample every 7.3 m, the length of a stretch can be out by one step, and that of
    // two stretches by 14.6 m.
    EXPECT_NEAR(repeated * 7.3, side == Side::Right ? 70 : 40 + 119.75, 15);
  }
}

TEST(Chainage, TheFootOnTheOtherLineIsSquareToTheTrueCurve) {
  for (const ExactCurve& exact : kTransitionCurves) {
    const CPlaneLine line = exact.Line();
    const Alignment alignment(line);
    const std::vector<Place> places = PlacesAlong(exact, 5, 0.7);
    for (const Side side : {Side::Left, Side::Right}) {
      SCOPED_TRACE(testing::Message() << "R " << exact.r << ", other line on the "
                                      << (side == Side::Left ? "left" : "right"));
      const KdGeCurve other = ParallelTo(exact, 5, side);
      double worst = 0, worstAt = 0;
      for (const auto& [s, exactPoint, tangent] : places) {
        // The point is taken from the calculated centre line and the expected foot from the exact
        // curve, so the miss holds the errors of both. Distance along the line is kApproach where
        // s is 0.
        const auto point = line.centreLine.pointAtDist(ExactCurve::kApproach + s);
        ASSERT_TRUE(point);
        const auto foot = GetFootOnOtherLine(*point, alignment, other);
        ASSERT_TRUE(foot) << s;
        const KdGePoint3d expected = exactPoint + SideNormal(tangent, side) * 5;
        if (const double miss = foot->distanceTo(expected); miss > worst) std::tie(worst, worstAt) = std::pair(miss, s);
      }
      EXPECT_LT(worst, kHalfMillimetre) << "at " << worstAt << " m from ZH";
    }
  }
}

TEST(Chainage, TheLeftFootIsNoneForAPointOffTheRightLine) {
  const ExactCurve& exact = kTransitionCurves[0];
  const CPlaneLine line = exact.Line();
  const KdGePoint3d beside = exact.PointAt(20) + exact.TangentAt(20).left() * 0.002;
  const KdGeCurve other = KdGeCurve::line(exact.PointAt(20) + exact.TangentAt(20).left() * 5,
                                          exact.PointAt(30) + exact.TangentAt(30).left() * 5);
  EXPECT_FALSE(GetFootOnOtherLine(beside, Alignment(line), other));
  EXPECT_TRUE(GetFootOnOtherLine(*line.centreLine.pointAtDist(ExactCurve::kApproach + 25), Alignment(line), other));
}

// Where the line through a point across a polyline crosses it, and the distance along it there. None where the nearest
// crossing lies on an arc, which the polyline's vertices do not describe.
struct Crossing {
  KdGePoint3d point;
  double distance;
};
std::optional<Crossing> CrossingOf(const KdGeCurve& polyline, const KdGePoint3d& point, const KdGeVector3d& across) {
  const std::vector<KdGeVertex>& vertices = polyline.vertices();
  std::optional<Crossing> nearest;
  bool onArc = false;
  double along = 0, nearestGap = 1e9;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const KdGePoint3d &a = vertices[i].point, &b = vertices[i + 1].point;
    const KdGeVector3d chord = b - a;
    // A bulge is the tangent of a quarter of the swept angle. The arc length is the radius times
    // that angle, the radius being the chord over twice the sine of half the angle: a bulge of 1
    // over a chord of 2 sweeps pi and is pi long. A straight piece is kept apart because the
    // formula would give 0 / 0.
    const double swept = 4 * std::atan(std::abs(vertices[i].bulge));
    const double length = swept > 0 ? chord.length() * (swept / 2) / std::sin(swept / 2) : chord.length();
    const double denominator = across.cross(chord).z;
    // Zero means that the piece runs along the perpendicular or has no length, so there is no
    // single crossing.
    if (denominator != 0) {
      // Solves a + chord * u = point + across * t. u is the share of the piece that lies before
      // the crossing. t is the gap in metres as long as across is a unit vector, and its sign
      // tells the side.
      const double u = across.cross(point - a).z / denominator, t = chord.cross(point - a).z / denominator;
      if (u >= 0 && u <= 1 && std::abs(t) < nearestGap) {
        nearestGap = std::abs(t);
        nearest = Crossing{a + chord * u, along + u * length};
        onArc = swept > 0;
      }
    }
    along += length;
  }
  return onArc ? std::nullopt : nearest;
}

// Lines that the perpendicular crosses more than once, or far off, or where another part of them comes closer.
TEST(Chainage, TheFootSquareToATangentIsTheNearestCrossingOfAllTheLine) {
  const KdGePoint3d point(39'512'345.6, 3'456'789.1, 0);
  const KdGeVector3d tangent = KdGeVector3d(3, 4, 0) / 5;
  // Along the tangent and across it, from the point.
  const auto at = [&](double along, double off) { return point + tangent * along + tangent.left() * off; };
  // The second line is crossed at 8 on one side and 3 on the other, so the foot lies at -3, which
  // is 100 + 11 + 50 = 161 m along the line. The bent line is crossed at about 5.2 and 18.4, on
  // either side of its corner, and the nearer crossing counts.
  const std::vector<std::vector<KdGePoint3d>> lines = {
      {at(-100, 5), at(100, 5)},                                     // alongside
      {at(-50, 8), at(50, 8), at(50, -3), at(-50, -3)},              // crossed on both sides; the nearer below
      {at(2, 1), at(50, 1), at(50, 30), at(-50, 30)},                // close by, but crossed only far off
      {at(-10, 1500), at(10, 1500), at(10, -1700), at(-10, -1700)},  // beyond a kilometre
      {at(3, 1), at(40, 1), at(40, -4), at(-40, -4)},                // close by on one side, crossed on the other
      {at(-60, -4), at(60, 10)},                                     // askew
      {at(30, -400), at(-0.5, 12), at(30, 400)},                     // crossed twice just apart, at a sharp bend
      {at(20, -5), at(20, 5)},                                       // never crossed
  };
  for (const auto& corners : lines) {
    std::vector<KdGeVertex> vertices;
    for (const KdGePoint3d& corner : corners) vertices.push_back({corner});
    const KdGeCurve other = KdGeCurve::polyline(vertices);
    const auto expected = CrossingOf(other, point, tangent.left());
    const auto foot = GetFootSquareTo({point, tangent}, other);
    SCOPED_TRACE(testing::Message() << "line from " << (corners[0] - point).length() << " m off");
    // Both sides must agree on whether there is a crossing before either value is used; for the
    // last line there is none.
    ASSERT_EQ(foot.has_value(), expected.has_value());
    if (expected) {
      EXPECT_LT(foot->distanceTo(expected->point), 1e-6);
    }
  }
}

TEST(Chainage, TheLeftChainageOppositeARightOneIsSquareToTheTrueTransition) {
  constexpr double kSpacing = 5;
  for (const ExactCurve& exact : kTransitionCurves) {
    SCOPED_TRACE(testing::Message() << "R " << exact.r);
    // The left line's straights lie at the spacing from the right line's, and its curve is the inner or outer one.
    std::vector<NodeAt> left = exact.Nodes();
    for (std::size_t i = 0; i < left.size(); ++i) {
      const KdGeVector3d in = exact.TangentAt(i == 0 ? -1 : 0).left(), out = exact.TangentAt(exact.Length()).left();
      // The corner has to move so that it ends 1 away from both straights. The product of (in +
      // out) / (1 + in.dot(out)) with either normal is exactly 1. For a right angle this is in +
      // out, about 1.41 long. It has no value for a full reversal, where the divisor is 0.
      const KdGeVector3d shift = i == 0 ? in : i == 2 ? out : (in + out) / (1 + in.dot(out));
      left[i].x += shift.x * kSpacing;
      left[i].y += shift.y * kSpacing;
    }
    // With sign +1 the centre lies to the left, so the left line is the inner one and 300 becomes
    // 295; with sign -1, 450 becomes 455.
    left[1].radius = static_cast<int>(exact.r - exact.turnSign * kSpacing);
    CPlaneRoute route = RouteThrough(exact.Nodes(), left);
    route.right.startStake = route.left.startStake = 1000;
    route.right.Calc();
    route.left.Calc();
    const CPlaneConfig config;
    const Alignment right(route.right);

    int checked = 0;
    for (const auto& [s, point, tangent] : PlacesAlong(exact, 5, 0.7)) {
      const auto expected = CrossingOf(route.left.centreLine, point, tangent.left());
      if (!expected) continue;
      // Counted because places opposite an arc are skipped, and the loop could otherwise pass with
      // hardly anything compared.
      ++checked;
      const double rightStake = 1000 + ExactCurve::kApproach + s;
      EXPECT_THAT(route.DistanceAtRightStake(rightStake, false, Side::Left),
                  Optional(DoubleNear(expected->distance, kHalfMillimetre)))
          << s;
      // The chainage may be out by its rounding as well, hence the wider tolerance than for the
      // distance.
      EXPECT_THAT(route.GetLeftStakeByRightStake(config, rightStake),
                  Optional(DoubleNear(1000 + expected->distance, kHalfMillimetre + LineChainage::kResolution)))
          << s;
      const auto onRight = route.right.centreLine.pointAtDist(ExactCurve::kApproach + s);
      const auto foot = GetFootOnOtherLine(*onRight, right, route.left.centreLine);
      ASSERT_TRUE(foot) << s;
      // The chord lies within half a millimetre inside the curve, on the same perpendicular.
      EXPECT_NEAR(onRight->distanceTo(*foot), onRight->distanceTo(expected->point), kHalfMillimetre) << s;
    }
    // Both transitions lie on chords of the left line.
    EXPECT_GT(checked, (exact.l1 + exact.l2) / 0.7);
  }
}

TEST(Chainage, TheLeftLineCountsItsFieldChainsAndTheOfficeChainsThatAreNotDeleted) {
  CPlaneRoute route = StraightDoubleRoute(1000, 5, {{100, 110}});
  route.leftFieldChains = FieldChains({{100, 120}});
  for (CPlaneLine* line : {&route.left, &route.right}) {
    line->nodes[0].chain.stake = 500;
    line->nodes[0].chain.stakeAfter = 503;
  }
  CBrokenChain& office = route.left.nodes[0].chain;
  CPlaneConfig config;

  // The field chain adds 10 and the chain at the node 3, but the right line does not count the
  // latter. Right chainage 800 lies at 790 m, which is 790 + 10 + 3 = 803 on the left. The last
  // two calls leave out the chain whose address they are given, and so lose 3 or 10.
  EXPECT_EQ(route.GetRightEndStake(), 1010);
  EXPECT_EQ(route.GetLeftEndStake(config), 1013);
  EXPECT_EQ(route.GetLeftStakeByRightStake(config, 800), 803);
  EXPECT_EQ(route.GetLeftStakeByNearPos(config, {790, 99}), 803);
  EXPECT_EQ(route.GetLeftStakeByPosEx(config, {790, 5}, &office), 800);
  EXPECT_EQ(route.GetLeftStakeByPosEx(config, {790, 5}, &route.fieldChains[0]), 793);

  config.separateFieldChains = true;
  using enum BrokenChainState;
  // The left line's own field chain adds 20 instead of 10. The office chain adds its 3 while it is
  // in force, which makes 1023, and nothing once it is marked deleted in either way.
  for (const auto& [state, end] : {std::pair{UserEdited, 1023}, {UserDeleted, 1020}, {AutoDeleted, 1020}}) {
    office.state = state;
    EXPECT_EQ(route.GetLeftEndStake(config), end);
  }
}

TEST(Chainage, FollowsTheEndTangentsBeyondTheLineButNotBefore) {
  const CPlaneRoute route = StraightRoute(1050, {{1000, 900}});  // it ends at 950
  EXPECT_THAT(route.GetRightPosByStakeExt(-10, false), Optional(IsAt(-10, 0)));
  EXPECT_THAT(route.GetRightPosByStakeExt(970, false), Optional(IsAt(970, 0)));
  // After the chain, 970 is 70 m past 1000 m and so 20 m beyond the end of the line. Without the
  // mark it lies on the line, at 970 m.
  EXPECT_THAT(route.GetRightPosByStakeExt(970, true), Optional(IsAt(1070, 0)));
  EXPECT_FALSE(route.GetRightPosByStake(-10, false));

  EXPECT_EQ(route.GetStakeByProjection({-10, 7}), -10);
  EXPECT_EQ(route.GetStakeByProjection({1055, -7}), 955);
  EXPECT_THAT(route.GetRightNearPos({1055, -7})->point, IsAt(1055, 0));
}

TEST(Chainage, ProjectsOntoAVertexThatIsTheClosestPoint) {
  // The point's foot on the first piece would lie at x 101, past its end, and on the second before
  // its start. Neither piece has a perpendicular foot, which leaves the corner at 100.
  CPlaneRoute route = RouteThrough({{0, 0}, {100, 0, 0}, {200, 50}});
  route.right.Calc();
  EXPECT_THAT(route.GetStakeByProjection({101, -20}), Optional(DoubleNear(100, 1e-9)));
}

TEST(Chainage, FindsEachWholeHundredWhereTheCountPassesIt) {
  using Hundreds = std::vector<std::pair<int, double>>;  // the chainage in hundreds, and the distance
  // The range may reach past both ends of the line, as -150 to 1100 does on 1000 m. After the jump
  // from 500 to 503.5, 600 comes at 500 + 96.5 = 596.5 m. After the fall from 520 to 380, 400
  // comes again at 520 + 20 = 540 m.
  const struct {
    double start;
    std::vector<ChainAt> chains;
    double from, to;
    Hundreds expected;
  } cases[] = {
      {1250, {}, 0, 300, {{13, 50}, {14, 150}, {15, 250}}},
      {0,
       {},
       -150,
       1100,
       {{-1, -100},
        {0, 0},
        {1, 100},
        {2, 200},
        {3, 300},
        {4, 400},
        {5, 500},
        {6, 600},
        {7, 700},
        {8, 800},
        {9, 900},
        {10, 1000},
        {11, 1100}}},
      // Short chains: the hundred jumped from stands at the chain, unless the one jumped to is whole.
      {0, {{500, 503.5}}, 300, 700, {{3, 300}, {4, 400}, {5, 500}, {6, 596.5}, {7, 696.5}}},
      {0, {{400, 500}}, 300, 700, {{3, 300}, {5, 400}, {6, 500}, {7, 600}, {8, 700}}},
      // Long chains: a repeated hundred stands at both places, but not where the count jumps back to it.
      {0, {{520, 380}}, 300, 800, {{3, 300}, {4, 400}, {5, 500}, {4, 540}, {5, 640}, {6, 740}}},
      {0, {{500, 480}}, 450, 650, {{5, 520}, {6, 620}}},
  };
  for (const auto& [start, chains, from, to, expected] : cases) {
    CPlaneRoute route = StraightRoute(1000, chains);
    route.right.startStake = start;
    Hundreds found;
    // The distances are rounded to a millionth because the lists are compared for exact equality.
    for (const auto& [distance, hundreds] : route.RightChainage().WholeHundreds(from, to))
      found.emplace_back(hundreds, std::round(distance * 1e6) / 1e6);
    EXPECT_EQ(found, expected) << start << " " << from;
  }
  EXPECT_TRUE(RouteThrough({{0, 0}}).RightChainage().WholeHundreds(0, 100).empty());
}

TEST(Chainage, HasNoAnswerOffTheLineOrWithoutOne) {
  const CPlaneConfig config;
  // A centimetre is too far for this call, while the near and projecting calls accept points
  // metres away.
  EXPECT_FALSE(StraightRoute(100).GetRightStakeByPos({50, 0.01}));
  EXPECT_FALSE(StraightRoute(100).GetLeftStakeByRightStake(config, 50));

  // A single node has neither length nor direction, so even the calls that extend the ends or look
  // for the nearest point have nothing to go by.
  CPlaneRoute point = RouteThrough({{0, 0}});
  point.right.Calc();
  EXPECT_FALSE(point.GetRightStakeByPos({0, 0}));
  EXPECT_FALSE(point.GetRightPosByStakeExt(5, false));
  EXPECT_FALSE(point.GetStakeByProjection({1, 1}));
  EXPECT_FALSE(point.GetRightDirAtNearPos({1, 1}));
  EXPECT_FALSE(point.GetRightEndStake());
}

}  // namespace
