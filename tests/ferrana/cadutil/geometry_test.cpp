/*
 * Checks the plane geometry helpers, mostly on shapes small enough to work out by hand. Lines are
 * given by two points and run on without end, whereas curves have ends that a flag may extend.
 * Where there is no answer, such as for parallel lines or a curve with a single point, the result
 * is empty. The last test needs a drawing, because it measures entities by their ids.
 */
#include "ferrana/cadutil/geometry.h"

#include "ferrana/cadutil/pen.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using testing::Optional;

KdGeCurve Through(const std::vector<KdGePoint3d>& points) { return PolylineThrough(points); }

TEST(Geometry, IntersectsAndProjectsOnLinesWithoutEnd) {
  EXPECT_THAT(IntersectLines({0, 0}, {1, 1}, {10, 0}, {10, 1}), Optional(IsAt(10, 10)));
  EXPECT_FALSE(IntersectLines({0, 0}, {1, 1}, {10, 0}, {12, 2}));
  // Both points of the first line coincide, so it has no direction.
  EXPECT_FALSE(IntersectLines({0, 0}, {}, {10, 0}, {12, 2}));

  // The point to project is the middle argument; the line runs through the other two.
  EXPECT_THAT(ProjectPointToLine({0, 0}, {-5, 3}, {1, 0}), Optional(IsAt(-5, 0)));
  EXPECT_FALSE(ProjectPointToLine({1, 1}, {-5, 3}, {1, 1}));
  EXPECT_DOUBLE_EQ(DistancePointToLine({0, 0}, {-5, 3}, {1, 0}), 3);
}

TEST(Geometry, APointIsBetweenTwoOthersRightUpToThemAtSurveyCoordinates) {
  // At this size neighbouring doubles are about 7e-9 apart, so the points computed below miss the
  // line slightly and an exact test would turn them down. A millimetre to the side must still
  // count as off.
  const KdGePoint3d a{39512345.678, 3456789.012};
  const KdGeVector3d along = KdGeVector3d::polar(0.7);
  const KdGePoint3d b = a + along * 900;
  for (const double s : {0.01, 450.0, 899.99}) EXPECT_TRUE(IsPointBetween(a, b, a + along * s)) << s;
  // The two ends themselves, 0 and 900, are not between.
  for (const double s : {-0.01, 0.0, 900.0, 901.0}) EXPECT_FALSE(IsPointBetween(a, b, a + along * s)) << s;
  EXPECT_FALSE(IsPointBetween(a, b, a + along * 450 + along.left() * 0.001));
}

TEST(Geometry, TellsWhatIsInsideAnAngle) {
  const KdGePoint3d o{1, 1}, a{9, 1}, b{-4, 9};
  // The last point lies on the arm towards a, which still counts as inside.
  for (const KdGePoint3d p : {KdGePoint3d{5, 5}, {0, 9}, {3, 1}}) EXPECT_TRUE(IsInsideAngle(o, a, b, p));
  for (const KdGePoint3d p : {KdGePoint3d{5, 0.99}, {-9, 2}, {0, -9}}) EXPECT_FALSE(IsInsideAngle(o, a, b, p));
}

TEST(Geometry, TakesTheNearestIntersection) {
  const KdGeCurve hairpin = Through({{0, 0}, {100, 0}, {100, 20}, {0, 20}});
  // Neither short line touches the hairpin: the entity is always taken as endless. The first then
  // crosses at y = 0 and y = 20, and the point (0, 15) is nearer to the upper crossing.
  const KdGeCurve crossing = KdGeCurve::line({50, 5}, {50, 6}), beyond = KdGeCurve::line({-9, 5}, {-9, 6});

  EXPECT_THAT(IntersectEntityWithCurve(crossing, hairpin, {0, 15}, false),
              Optional(testing::FieldsAre(IsAt(50, 20), false)));
  EXPECT_FALSE(IntersectEntityWithCurve(beyond, hairpin, {0, 5}, false));
  // Extending the curve's ends gives hits at (-9, 0) and (-9, 20), of which the first is nearer.
  // The flag in the result tells that the hit lies on an extension.
  EXPECT_THAT(IntersectEntityWithCurve(beyond, hairpin, {0, 5}, true), Optional(testing::FieldsAre(IsAt(-9, 0), true)));

  // The crossing at y = 0 lies behind the start and does not count, and the length of the
  // direction plays no part.
  EXPECT_THAT(IntersectRayWithEntity(hairpin, {50, 1}, {0, 1e-3}), Optional(IsAt(50, 20)));
  EXPECT_THAT(IntersectRayWithEntity(hairpin, {50, -1e5}, kYAxis), Optional(IsAt(50, 0)));
  EXPECT_FALSE(IntersectRayWithEntity(hairpin, {50, 21}, kYAxis));
}

TEST(Geometry, ProjectsOnAPolylineBesideItAtItsCornersAndBeyondItsEnds) {
  // The repeated corner gives a segment without length, which has no direction to tell a side by.
  const KdGeCurve sharpLeft = Through({{0, 0}, {100, 0}, {100, 0}, {20, 60}});
  const struct {
    KdGePoint3d point, foot;
    double distance;
    Side side;
  } cases[] = {
      {{30, 4}, {30, 0}, 4, Side::Left},   {{30, -4}, {30, 0}, 4, Side::Right},  {{30, 0}, {30, 0}, 0, Side::Left},
      {{-12, -5}, {0, 0}, 5, Side::Right}, {{104, 3}, {100, 0}, 5, Side::Right}, {{103, -4}, {100, 0}, 5, Side::Right},
  };
  for (const auto& [point, foot, distance, side] : cases)
    EXPECT_THAT(ProjectPointToPolyline(point, sharpLeft),
                Optional(testing::FieldsAre(IsAt(foot.x, foot.y), testing::DoubleNear(distance, 1e-9), side)))
        << point.x << "," << point.y;
  EXPECT_FALSE(ProjectPointToPolyline({1, 1}, Through({{0, 0}})));
}

TEST(Geometry, OffsetsAndLocatesPointsOfACurve) {
  const KdGeCurve north = KdGeCurve::line({0, 0}, {0, 100});
  // Heading north, the right is east.
  EXPECT_THAT(GetOffsetPointAtDist(north, 30, 5, Side::Right), Optional(testing::FieldsAre(IsAt(0, 30), IsAt(5, 30))));
  EXPECT_FALSE(GetOffsetPointAtDist(north, 101, 5, Side::Left));

  EXPECT_EQ(IsPointOnCurve(north, {0, 100}), PlaceOnCurve::AtEnd);
  EXPECT_EQ(IsPointOnCurve(north, {0, 99}), PlaceOnCurve::Inside);
  EXPECT_FALSE(IsPointOnCurve(north, {0, 101}));
  EXPECT_FALSE(IsPointOnCurve({}, {0, 0}));
}

TEST(Geometry, DensifiesArcsOnly) {
  // 3.5 m of a right turn with a radius of 10 m.
  const auto onArc = [](double s) { return KdGePoint3d{10 * std::sin(s / 10), 10 * std::cos(s / 10) - 10}; };
  const auto isOnArc = [&](double s) { return IsAt(onArc(s).x, onArc(s).y); };
  // A bulge is the tangent of a quarter of the arc's angle, here 3.5 / 10 = 0.35, and negative for
  // a right turn. The arc gets a point every metre and its end; the straight 50 m before it gets
  // none.
  EXPECT_THAT(DensifyPolyline(KdGeCurve::polyline({{{-50, 0}}, {{0, 0}, -std::tan(0.35 / 4)}, {onArc(3.5)}})),
              ElementsAre(IsAt(-50, 0), IsAt(0, 0), isOnArc(1), isOnArc(2), isOnArc(3), isOnArc(3.5)));
}

using LineGeometry = PlanTest;

TEST_F(LineGeometry, MeasuresBetweenParallelLinesOnly) {
  const Pen pen;
  // The second line runs the opposite way and still counts as parallel. The third is off by less
  // than one degree.
  const KdDbObjectId line = pen.Line({0, 0}, {30, 40}), back = pen.Line({64, 77}, {34, 37});
  const KdDbObjectId slanting = pen.Line({0, 0}, {30, 41}), circle = pen.Circle({0, 0}, 5);

  EXPECT_THAT(GetParallelLineDistance(line, back), Optional(testing::DoubleNear(5, 1e-9)));
  EXPECT_FALSE(AreLinesParallel(line, slanting));
  EXPECT_FALSE(AreLinesParallel(line, circle));
}

}  // namespace
