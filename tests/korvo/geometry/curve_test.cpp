/*
 * Checks curves against answers worked out by hand, mostly at survey coordinates. At() moves small
 * numbers to the site, so that expected values stay readable while the arithmetic meets the
 * rounding of large ones. Route() is the specimen shared by most tests, and kCorner and
 * kRouteLength are its distances. Many queries return an optional, which the matchers open, so a
 * missing answer fails like a wrong one.
 */
#include "korvo/geometry/curve.h"

#include <gmock/gmock.h>

#include <iomanip>

// Found by googletest through the namespace of the point type, so it has to stay outside the
// unnamed one. Fifteen digits leave seven decimals on an easting of eight digits.
void PrintTo(const KdGePoint3d& p, std::ostream* out) { *out << std::setprecision(15) << p.x << "," << p.y; }

namespace {

using testing::Optional;
using testing::Pointwise;
using Points = std::vector<KdGePoint3d>;

KdGePoint3d At(double x, double y) { return {39512345.678 + x, 3456789.012 + y}; }
KdGeCurve Line(double x1, double y1, double x2, double y2) { return KdGeCurve::line(At(x1, y1), At(x2, y2)); }

MATCHER_P(IsAt, point, "") { return arg.isEqualTo(point); }
MATCHER(AreEqualPoints, "") { return std::get<0>(arg).isEqualTo(std::get<1>(arg)); }
auto Near(double value) { return Optional(testing::DoubleNear(value, 1e-6)); }

// 100 m east, a quarter circle of radius 100 to the left, then a corner and 50 m east; with repeated vertices.
KdGeCurve Route() {
  // Six vertices give the parameters 0 to 5. The bulge of 1 sits on a segment without length and
  // must have no effect; tan(pi / 8) is that of a quarter turn. The arc arrives at (200, 100)
  // heading north, so the last segment starts with a real corner.
  return KdGeCurve::polyline(
      {{At(0, 0)}, {At(0, 0)}, {At(100, 0), 1}, {At(100, 0), std::tan(kPi / 8)}, {At(200, 100)}, {At(250, 100)}});
}
constexpr double kCorner = 100 + 50 * kPi, kRouteLength = kCorner + 50;

TEST(Curve, AcceptsDistancesSlightlyBeyondItsEnds) {
  EXPECT_THAT(Route().pointAtDist(-9e-5), Optional(IsAt(At(0, 0))));
  EXPECT_THAT(Route().pointAtDist(kRouteLength + 9e-5), Optional(IsAt(At(250, 100))));
  // The tolerance therefore lies between 9e-5 and 2e-4. NaN fails every comparison and needs to be
  // refused as well.
  for (const double outside : {-2e-4, kRouteLength + 2e-4, std::nan("")}) {
    EXPECT_FALSE(Route().pointAtDist(outside));
    EXPECT_FALSE(Route().firstDerivAtDist(outside));
  }
}

TEST(Curve, CountsRepeatedVerticesButTakesNoTangentFromThem) {
  // The whole part of a parameter is the segment, the rest the share of it: 1.25 is a quarter of
  // the first 100 m, while 0.5 and 2.5 fall on repeated vertices and add nothing.
  const std::pair<double, double> cases[] = {
      {0.5, 0}, {1.25, 25}, {2.5, 100}, {3.5, 100 + 25 * kPi}, {5, kRouteLength}};
  for (const auto& [parameter, distance] : cases) EXPECT_THAT(Route().distAtParam(parameter), Near(distance));
  EXPECT_FALSE(Route().distAtParam(5.1));
  // At the corner the outgoing segment decides, also for a point 1e-8 before it on the northbound
  // arc; at the end there is only the incoming one.
  for (const KdGePoint3d& vertex : {At(0, 0), At(100, 0), At(200, 100 - 1e-8), At(250, 100)})
    EXPECT_TRUE(Route().firstDerivAt(vertex)->isCodirectionalTo(kXAxis));
}

TEST(Curve, WithoutLengthIsAtMostAPoint) {
  const double nan = std::nan("");
  for (const KdGeCurve& curve : {KdGeCurve(), Line(nan, 0, 1, 1), KdGeCurve::arc(At(0, 0), 5, nan, 1)}) {
    EXPECT_TRUE(curve.isEmpty());
    EXPECT_FALSE(curve.pointAtDist(0) || curve.closestPointTo({}, true) || curve.distAtParam(0));
    EXPECT_TRUE(curve.intersectWith(Route(), KdGeExtend::Both).empty() && curve.between(0, 1).isEmpty());
  }
  // A line without length is not empty: it still has a place, but no direction.
  EXPECT_THAT(Line(1, 1, 1, 1).closestPointTo({}, true), Optional(IsAt(At(1, 1))));
  EXPECT_FALSE(Line(1, 1, 1, 1).firstDerivAtDist(0));
  EXPECT_FALSE(Route().closestPointTo({nan, 0}));
}

TEST(Curve, FindsTheFirstClosestPointAndFollowsItsExtension) {
  const KdGeCurve quarter = KdGeCurve::arc(At(0, 0), 10, 0, kHalfPi);
  const KdGeCurve hairpin = KdGeCurve::polyline({{{0, 0}}, {{9, 0}}, {{9, 2}}, {{0, 2}}});
  // Both legs are 1 away, and the first along the curve wins; the height of 7 plays no part.
  EXPECT_THAT(hairpin.closestPointTo({3, 1, 7}), Optional(IsAt(KdGePoint3d{3, 0})));
  // The end at (0, 10) is nearer than the start. Extended, the arc becomes the whole circle and
  // offers (-10, 0).
  EXPECT_THAT(quarter.closestPointTo(At(-20, 0)), Optional(IsAt(At(0, 10))));
  EXPECT_THAT(quarter.closestPointTo(At(-20, 0), true), Optional(IsAt(At(-10, 0))));
  EXPECT_THAT(Route().closestPointTo(At(-30, 4), true), Optional(IsAt(At(-30, 0))));
  EXPECT_THAT(Route().closestPointTo(At(300, 90), true), Optional(IsAt(At(300, 100))));
}

TEST(Curve, KeepsFlatAndNearlyFullArcsExact) {
  for (const double bulge : {1e-4, -1e-7, 1e-9, 1e-14, 1e-300}) {
    const KdGeCurve flat = KdGeCurve::polyline({{At(0, 0), bulge}, {At(2000, 0)}});
    // The height of an arc over its chord is the bulge times half the chord, to the right for a
    // positive bulge: 1e-4 gives 0.1 below. At 1e-14 the radius is about 5e16, so a way through
    // the centre would lose the chord altogether, and the square of 1e-300 is already 0.
    const KdGePoint3d apex = At(1000, -1000 * bulge);
    EXPECT_THAT(flat.closestPointTo(At(1000, 50)), Optional(IsAt(apex))) << bulge;
    EXPECT_THAT(flat.intersectWith(Line(1000, -1e7, 1000, 1e7)), Pointwise(AreEqualPoints(), {apex})) << bulge;
    EXPECT_NEAR(flat.area(), 2.0 / 3 * 2000 * 1000 * std::abs(bulge), 1e-6);
  }
  // Ends before it starts, so it runs nearly all the way round and leaves a gap of 5e-5.
  const KdGeCurve ring = KdGeCurve::arc(At(0, 0), 500, 1, 1 - 1e-7);
  EXPECT_THAT(ring.closestPointTo(At(-600, 0)), Optional(IsAt(At(-500, 0))));
  EXPECT_NEAR(KdGeCurve::arc(At(0, 0), 1, 0, kTwoPi).length(), kTwoPi, 1e-6);
}

TEST(Curve, MeasuresAreasAndArcs) {
  EXPECT_NEAR(KdGeCurve::circle(At(0, 0), 10).area(), 100 * kPi, 1e-6);
  // Clockwise and open, with a half circle bitten out of one side.
  EXPECT_NEAR(KdGeCurve::polyline({{At(0, 0)}, {At(0, 4), 1}, {At(4, 4)}, {At(4, 0)}}).area(), 16 - 2 * kPi, 1e-6);

  const KdGeArc arc = KdGeArc::ofSegment({At(0, 5), -std::tan(kPi / 8)}, At(5, 0)).value();
  EXPECT_THAT(arc.center, IsAt(At(0, 0)));
  EXPECT_THAT(arc.pointAtAngle(arc.startAngle + arc.sweep), IsAt(At(5, 0)));
  EXPECT_FALSE(KdGeArc::ofSegment({At(0, 5), 1}, At(0, 5)));
}

TEST(Curve, Intersects) {
  using enum KdGeExtend;
  const KdGeCurve circle = KdGeCurve::circle(At(0, 0), 500), quarter = KdGeCurve::arc(At(0, 0), 5, 0, kHalfPi);
  // This stands for a and Other for b. Points are expected in the order along a, and curves
  // sharing a whole stretch have none. In the case where only the ends extend, the probe also
  // passes the inner extensions at heights 0 and 100, which must not count; the arc is met at 100
  // - sqrt(100² - 50²).
  const struct {
    const char* name;
    KdGeCurve a, b;
    KdGeExtend extend;
    Points expected;
  } cases[] = {
      {"short of each other", Line(0, 0, 1, 0), Line(5, 1, 5, 2), Neither, {}},
      {"still short", Line(0, 0, 1, 0), Line(5, 1, 5, 2), This, {}},
      {"both extended", Line(0, 0, 1, 0), Line(5, 1, 5, 2), Both, {At(5, 0)}},
      {"other extended", Line(0, 0, 9, 0), Line(5, 1, 5, 2), Other, {At(5, 0)}},
      {"only the ends extend", Route(), Line(150, 101, 150, -1), This, {At(150, 100 - std::sqrt(7500))}},
      {"before the start", Route(), Line(-9, -1, -9, 1), This, {At(-9, 0)}},
      {"whole circle", Line(9, 3, -9, 3), quarter, Other, {At(4, 3), At(-4, 3)}},
      {"parallel", Line(0, 0, 9, 3), Line(0, 1, 9, 4), Both, {}},
      {"end to end", Line(0, 0, 3, 1), Line(3, 1, 6, 2), Neither, {At(3, 1)}},
      {"overlap", Line(0, 0, 6, 2), Line(3, 1, 9, 3), Neither, {}},
      {"itself", Route(), Route(), Both, {}},
      {"same circle", circle, KdGeCurve::arc(At(0, 0), 500, -1, 1), Neither, {}},
      {"concentric", circle, quarter, Both, {}},
      {"at the seam", circle, Line(0, 0, 600, 0), Neither, {At(500, 0)}},
      {"flat, at a vertex",
       KdGeCurve::polyline({{At(0, 0)}, {At(50, 0)}, {At(100, 0)}}),
       Line(0, -0.01, 100, 0.01),
       Neither,
       {At(50, 0)}},
  };
  // Shallow crossings need room: at a slope of 2e-4, a rounding of 5e-10 in y moves the point by
  // 2.5e-6 along the line.
  const auto areNear = [](const auto& pair) { return std::get<0>(pair).distanceTo(std::get<1>(pair)) < 1e-5; };
  for (const auto& [name, a, b, extend, expected] : cases)
    EXPECT_THAT(a.intersectWith(b, extend), Pointwise(testing::Truly(areNear), expected)) << name;
}

TEST(Curve, TouchesOnceAtTheTangentPoint) {
  for (const double radius : {0.5, 500.0, 1e5})
    for (const double angle : {0.0, 1e-5, -1e-5, 0.7, 2.1, kPi + 1e-5, 5.0}) {
      // Rounding can turn a tangent into a near miss or two close crossings; either would fail.
      // The angles around 0 put the contact at or beside the seam where the circle starts and
      // ends.
      const KdGeCurve circle = KdGeCurve::circle(At(0, 0), radius);
      const KdGeVector3d out = KdGeVector3d::polar(angle, radius);
      const KdGePoint3d touch = At(0, 0) + out;
      // A line, a circle touching from outside and one touching from inside.
      for (const KdGeCurve& other :
           {KdGeCurve::line(touch - out.left() * 100, touch + out.left() * 100),
            KdGeCurve::circle(touch + out * 3, radius * 3), KdGeCurve::circle(touch - out / 2, radius / 2)}) {
        EXPECT_THAT(circle.intersectWith(other), Pointwise(AreEqualPoints(), {touch})) << radius << " " << angle;
        EXPECT_THAT(other.intersectWith(circle), Pointwise(AreEqualPoints(), {touch})) << radius << " " << angle;
      }
    }
}

TEST(Curve, SplitsInItsOwnOrder) {
  const KdGePoint3d onArc = Route().pointAtDist(150).value();
  // Out of order, with a repeat, a point off the curve and both ends. Only the point on the arc
  // and the corner cut, at 150 and 100 + 50 pi.
  const auto pieces = Route().splitAt(Points{At(200, 100), onArc, At(0, 0), At(9, 9), onArc, At(250, 100)});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_NEAR(pieces[0].length(), 150, 1e-6);
  EXPECT_THAT(pieces[1].pointAtDist(20), Optional(IsAt(Route().pointAtDist(170).value())));
  EXPECT_EQ(pieces[2].vertices().size(), 2u);
  EXPECT_NEAR(Route().between(-5, 1e9).length(), kRouteLength, 1e-6);

  const KdGeCurve circle = KdGeCurve::circle(At(0, 0), 2);
  // A circle is cut at the given points only, not at its seam: the second half runs from (0, -2)
  // through (2, 0), pi along, to (0, 2).
  const auto halves = circle.splitAt(Points{At(0, -2), At(0, 2)});
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_THAT(halves[1].pointAtDist(kPi), Optional(IsAt(At(2, 0))));
  EXPECT_THAT(halves[1].endPoint(), IsAt(At(0, 2)));
  // A single cut opens the circle there without shortening it.
  EXPECT_NEAR(circle.splitAt(Points{At(0, 2)}).at(0).length(), 4 * kPi, 1e-6);
}

}  // namespace
