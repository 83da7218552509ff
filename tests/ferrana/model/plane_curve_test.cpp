/*
 * Compares computed curve elements and the centre line with the values of an ExactCurve, with a
 * case worked by hand, and with corners where no curve is possible. A curve follows from a point,
 * its two neighbours, a radius and two transition lengths. Calc stores the elements in the point
 * and builds the centre line from them, so the tests look at both.
 */
#include "ferrana/model/plane_curve.h"

#include <numbers>

#include "tests/ferrana/support/drawing.h"
#include "tests/ferrana/support/exact_curve.h"
#include "tests/ferrana/support/routes.h"

namespace {

constexpr double kMillimetre = 1e-3;

testing::Matcher<KdGePoint3d> IsNear(const KdGePoint3d& point) { return IsAt(point.x, point.y, kMillimetre); }

TEST(PlaneCurve, LiesWithinAMillimetreOfTheExactClothoid) {
  constexpr KdGePoint3d kSite{39512345.678, 3456789.012};
  // The last four numbers are the radius, the entry transition, the arc and the exit transition.
  // In the last case the arc is 450 * π / 4 - (30 + 90) / 2 = 293.429, which makes the whole turn
  // 45°. The site coordinates are large, so digits lost in the calculation would show at a
  // millimetre.
  const ExactCurve cases[] = {
      {{0, 0}, 0, +1, 300, 40, 200, 40},    {{0, 0}, 0, -1, 300, 40, 200, 40},      {kSite, 2.1, +1, 450, 70, 35, 20},
      {kSite, 5.9, -1, 200, 25.5, 410, 60}, {kSite, 3.3, +1, 3000, 0, 150, 30},     {kSite, 4.0, -1, 800, 0, 90, 0},
      {kSite, 1.0, +1, 350, 0.6, 90, 0.4},  {kSite, 0.3, -1, 450, 30, 293.429, 90},
  };
  for (const ExactCurve& exact : cases) {
    SCOPED_TRACE(testing::Message() << "R " << exact.r << ", turn " << exact.turnSign);
    const double length = exact.Length();
    const KdGePoint3d hz = exact.PointAt(length), ip = exact.IntersectionPoint();
    const CPlaneLine line = exact.Line();

    const CurveElements& curve = line.nodes[1].curve;
    EXPECT_EQ(curve.turnsLeft, exact.turnSign > 0);
    EXPECT_THAT(curve.zh, IsNear(exact.zh));
    EXPECT_THAT(curve.hy, IsNear(exact.PointAt(exact.l1)));
    EXPECT_THAT(curve.yh, IsNear(exact.PointAt(exact.l1 + exact.arc)));
    EXPECT_THAT(curve.hz, IsNear(hz));
    EXPECT_NEAR(curve.t1, ip.distanceTo(exact.zh), kMillimetre);
    EXPECT_NEAR(curve.t2, ip.distanceTo(hz), kMillimetre);
    EXPECT_NEAR(curve.length, length, kMillimetre);
    EXPECT_NEAR(curve.circularLength, exact.arc, kMillimetre);
    EXPECT_NEAR(curve.external, ip.distanceTo(exact.Centre()) - exact.r, kMillimetre);

    // The line has 100 m of straight before ZH and as much after HZ, so a point at s along the
    // curve lies at 100 + s along the line.
    EXPECT_NEAR(line.centreLine.length(), length + 200, kMillimetre);
    // HZ has to be found on the centre line itself, which fails if the stored point and the drawn
    // shape drift apart.
    EXPECT_TRUE(line.centreLine.distAtPoint(curve.hz));
    for (double s = 5; s < length; s += 17)
      EXPECT_THAT(*line.centreLine.pointAtDist(100 + s), IsNear(exact.PointAt(s))) << s;
  }
}

// R 450 turning by 45° between transitions of 30 m and 90 m, worked by hand: p1 = 0.08333, p2 = 0.74973,
// m1 = 14.99944, T1 = (p2 - p1) / sin 45° + (R + p1) tan 22.5° + m1 = 202.37250. The centre lies 187.37306 back along
// the incoming straight from JD and 450.08333 beside it, so JD is 37.528 m from the circle. The shift of the entry
// alone would put it at 37.167.
TEST(PlaneCurve, TheExternalDistanceReachesTheCircleAlsoBetweenUnequalTransitions) {
  // Both legs are 1000 m long, and the outgoing one runs down at 45°, which makes a turn to the
  // right.
  constexpr double kE = 500123.456, kN = 3500234.567, kSide = 1000 / std::numbers::sqrt2;
  CPlaneLine line = LineThrough({{kE - 1000, kN}, {kE, kN, 450, 30, 90}, {kE + kSide, kN - kSide}});
  line.Calc();
  EXPECT_NEAR(line.nodes[1].curve.external, 37.528, 0.0005);
}

TEST(PlaneCurve, TheLineTakesACornerWhereThereCanBeNoCurve) {
  const struct {
    const char* what;
    NodeAt point, next;
    double deflection;
  } cases[] = {
      {"a fork point", {500, 0, 0}, {500, -500}, kHalfPi},
      {"straight on", {500, 0, 300, 40, 60}, {1000, 0}, 0},
      {"straight back", {500, 0}, {0, 0}, kPi},
      {"on its neighbour", {1000, 0}, {1000, 0}, 0},
      {"a length that is no number", {500, 0, 300, NAN}, {500, 500}, kHalfPi},
  };
  for (const auto& [what, point, next, deflection] : cases) {
    SCOPED_TRACE(what);
    CPlaneLine line = LineThrough({{0, 0}, point, next});
    // A value left over from an earlier calculation, which Calc has to clear when there is no
    // curve.
    line.nodes[1].curve.t1 = 99;
    line.Calc();

    const auto here = IsAt(point.x, point.y);
    // Deflection comes first, the side of the turn is left open, the five lengths are zero, and
    // the four main points all fall on the corner.
    EXPECT_THAT(line.nodes[1].curve,
                testing::FieldsAre(testing::DoubleEq(deflection), testing::_, 0, 0, 0, 0, 0, here, here, here, here));
    EXPECT_EQ(line.nodes[1].radius, point.radius);
    // The two legs add up to 1000 m in each case, for example 1000 + 0 on its neighbour, so the
    // centre line runs through the corner itself.
    EXPECT_EQ(line.centreLine.length(), 1000);
  }
}

TEST(PlaneCurve, TransitionsMayMeetWithoutAnArc) {
  // A turn of 0.2 at R 300 is 60 m long, just what half of each transition uses up: 60 - (60 + 60)
  // / 2 = 0. The angle is recovered from coordinates, so a tiny remainder must count as zero. With
  // 60.1 the arc would be -0.05 m, a real overlap.
  const KdGePoint3d next = KdGePoint3d{500, 0} + KdGeVector3d::polar(0.2, 500);
  const auto meeting = ComputeCurve({0, 0}, {500, 0}, next, {.radius = 300, .l1 = 60, .l2 = 60});
  EXPECT_FALSE(meeting->transitionsOverlap);
  EXPECT_EQ(meeting->elements.circularLength, 0);
  EXPECT_TRUE(ComputeCurve({0, 0}, {500, 0}, next, {.radius = 300, .l1 = 60, .l2 = 60.1})->transitionsOverlap);
}

}  // namespace
