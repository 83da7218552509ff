// The design tools are judged by the line that the route update computes from their points.
#include <gtest/gtest.h>

#include "ferrana/plane/design/bell_mouth.h"
#include "ferrana/plane/design/concentric.h"
#include "ferrana/plane/design/straights.h"
#include "tests/ferrana/support/routes.h"

namespace {

// Lays out moved and spaced straights, reverse curves, bell mouths and concentric curves, and
// compares them with coordinates worked out by hand or with the curves computed from the new
// points. Each layout is written in simple local coordinates, and Site carries its points,
// directions and expected values to one of four places. MeasuredStraight reads the curve data held
// in the nodes, so a changed line needs Calc first; ExpectReverseCurve does that itself. The
// tolerance of 1e-5 stays far above the step of about 7e-9 between neighbouring doubles near
// 39512345.
constexpr double kExact = 1e-5;

// Every layout is tried as it is written, and at survey coordinates, turned and mirrored.
struct Site {
  KdGePoint3d origin;
  double angle, mirror;

  // Mirrors before it turns and leaves the origin out, so it serves for directions. With mirror -1
  // a left turn becomes a right one, which is why the tests multiply angles by the mirror and
  // choose a Side from it.
  KdGeVector3d Along(double x, double y) const { return KdGeVector3d{x, y * mirror}.rotated(angle); }
  KdGePoint3d At(double x, double y) const { return origin + Along(x, y); }
  CPlaneLine Line(const std::vector<NodeAt>& points) const {
    CPlaneLine line = LineThrough(points);
    // Calc has to follow this loop, because the curves depend on the positions that it changes.
    for (CPlaneNode& node : line.nodes) node.position = At(node.position.x, node.position.y);
    line.Calc();
    return line;
  }
};

class DesignGeometry : public testing::TestWithParam<Site> {
 protected:
  void ExpectAt(const std::optional<KdGePoint3d>& point, double x, double y) const {
    // On an empty result ASSERT_TRUE leaves just this helper, before the dereference below; the
    // calling test goes on with its next check.
    ASSERT_TRUE(point) << x << "," << y;
    EXPECT_NEAR(point->distanceTo(site_.At(x, y)), 0, kExact) << x << "," << y;
  }
  // The expected ends are local: the overload for points takes them through At. A caller that
  // converted them first would have them moved twice.
  void ExpectAt(const std::optional<LineEnds>& ends, const LineEnds& expected) const {
    ASSERT_TRUE(ends) << expected.start.x << "," << expected.start.y;
    ExpectAt(ends->start, expected.start.x, expected.start.y);
    ExpectAt(ends->end, expected.end.x, expected.end.y);
  }

  const Site site_ = GetParam();
};

// Two sites stay at the origin and differ by the mirror. The other two lie at survey coordinates
// and are turned off the axes, to show up a formula that holds just along an axis or loses digits
// in large numbers.
INSTANTIATE_TEST_SUITE_P(Sites, DesignGeometry,
                         testing::Values(Site{{}, 0, 1}, Site{{}, 0, -1}, Site{{39512345.678, 4318765.432}, 2.2, 1},
                                         Site{{39512345.678, 4318765.432}, 4.9, -1}));

// Negative when the two curves overlap.
double MeasuredStraight(const CPlaneLine& line, std::size_t front) {
  const CPlaneNode &a = line.nodes[front], &b = line.nodes[front + 1];
  // The projection keeps the sign that a distance would lose: a second curve that starts 3 m
  // before the first one ends gives -3.
  return (b.curve.zh - a.curve.hz).dot((b.position - a.position).normal());
}

// The line has an S-curve with that straight, between the legs that it had before.
void ExpectReverseCurve(CPlaneLine& line, const CPlaneLine& before, double straight) {
  line.Calc();
  const auto &nodes = line.nodes, &old = before.nodes;
  EXPECT_NEAR(MeasuredStraight(line, 1), straight, kExact);
  EXPECT_NE(nodes[1].curve.turnsLeft, nodes[2].curve.turnsLeft);
  // The middle points may slide along the outer legs but not leave them: the new point 1 stays in
  // line with the old points 0 and 1, and the new point 2 with the old points 2 and 3.
  EXPECT_NEAR(DistancePointToLine(old[0].position, nodes[1].position, old[1].position), 0, kExact);
  EXPECT_NEAR(DistancePointToLine(old[2].position, nodes[2].position, old[3].position), 0, kExact);
}

}  // namespace

TEST_P(DesignGeometry, AClipLineMovesBetweenItsLegs) {
  const CPlaneLine line = site_.Line({{0, 0}, {400, 400}, {1000, 400}, {1400, 0}});
  ExpectAt(MeetingOfLegs(line, 1), 700, 700);
  // The vector picks the side, and its part along the straight has no effect. The 50 m are square
  // to the straight: at y = 450 the legs y = x and y = 1400 - x give x = 450 and 950. A negative
  // distance reverses the side, as the third call shows.
  ExpectAt(ShiftStraight(line, 1, site_.Along(-5, 1), 50), {{450, 450}, {950, 450}});
  ExpectAt(ShiftStraight(line, 1, site_.Along(5, -1), 50), {{350, 350}, {1050, 350}});
  ExpectAt(ShiftStraight(line, 1, site_.Along(0, -1), -50), {{450, 450}, {950, 450}});
  // The first index is the pivot and the result is the new place of the other point. Turned by 45°
  // about (400, 400), the straight runs along y = x and meets the far leg at (700, 700). Turned
  // about (1000, 400) to a slope of 0.25, it meets y = x at 200.
  ExpectAt(TurnStraight(line, 1, 2, site_.mirror * kPi / 4), 700, 700);
  ExpectAt(TurnStraight(line, 2, 1, site_.mirror * std::atan(0.25)), 200, 200);
  // At -45° the straight is parallel to the leg y = 1400 - x, so there is no point to return.
  EXPECT_FALSE(TurnStraight(line, 1, 2, site_.mirror * -kPi / 4));
}

TEST_P(DesignGeometry, ASpacedStraightIsParallelOnOneSideAndKeepsItsDirection) {
  const std::vector<NodeAt> crossing{{0, -1}, {100, 9}}, hump{{0, 0}, {400, 400}, {1000, 420}, {1400, 20}},
      hook{{0, 410}, {400, 10}, {1000, 12}}, flat{{0, 10}, {400, 10}, {1000, 610}};
  // The line called crossing passes over its base at x = 10, yet goes as a whole to y = 5, where
  // the greater part of it lies. An end with a neighbouring leg slides along that leg: hump at y =
  // 495.8 meets y = x at 495.8 and y = 1420 - x at 924.2. A free end may be drawn out to the end
  // of the base, as from 100 to 300 in the first case. In the last case the leg before is parallel
  // to the base, so that end stays at (400, 10).
  const struct {
    std::vector<NodeAt> points;
    std::size_t front;
    LineEnds base;
    double spacing;
    LineEnds expected;
  } cases[] = {
      {crossing, 0, {{-50, 0}, {300, 0}}, 5, {{0, 5}, {300, 5}}},
      {crossing, 0, {{-50, 20}, {300, 20}}, 0, {{0, 20}, {300, 20}}},
      {crossing, 0, {{-90, 0}, {-20, 0}}, 5, {{0, 5}, {100, 5}}},
      {hump, 1, {{0, 500}, {10, 500}}, 4.2, {{495.8, 495.8}, {924.2, 495.8}}},
      {hook, 1, {{405, 0}, {1200, 0}}, 5, {{405, 5}, {1200, 5}}},
      {flat, 0, {{0, 0}, {10, 0}}, 5, {{0, 5}, {395, 5}}},
      {flat, 1, {{0, 0}, {2000, 0}}, 5, {{400, 10}, {2000, 5}}},
  };
  for (const auto& [points, front, base, spacing, expected] : cases) {
    const KdGePoint3d a = site_.At(base.start.x, base.start.y), b = site_.At(base.end.x, base.end.y);
    ExpectAt(SpaceStraight(site_.Line(points), front, {a, b}, spacing), expected);
    // Swapping the ends of the base must change neither the side nor the order of the result,
    // which follows the line.
    ExpectAt(SpaceStraight(site_.Line(points), front, {b, a}, spacing), expected);
  }
  // The legs y = x and y = 1420 - x meet at y = 710, below the 800 asked for.
  EXPECT_FALSE(SpaceStraight(site_.Line(hump), 1, {site_.At(0, 0), site_.At(10, 0)}, 800))
      << "beyond the legs' meeting";
  EXPECT_FALSE(SpaceStraight(site_.Line(hump), 1, {site_.At(0, 0), site_.At(0, 0)}, 5));
}

TEST_P(DesignGeometry, AReverseCurveHasTheStraightAskedForFromEitherEnd) {
  const CPlaneLine before = site_.Line({{0, 0}, {900, 0, 800, 70, 25}, {1200, 30, 450, 20, 60}, {2200, 30}});
  for (const auto order : {PairOrder::WithLine, PairOrder::AgainstLine}) {
    CPlaneLine line = before;
    // The middle points are 1 and 2, so 3 - fixed is the other one.
    const std::size_t fixed = order == PairOrder::WithLine ? 1 : 2, moved = 3 - fixed;
    const auto legs = PairLegs::Of(line, fixed, moved, order);
    PairDesign design{InOrder(CurveDesign::Of(line.nodes[fixed]), order),
                      InOrder(CurveDesign::Of(line.nodes[moved]), order), 35};
    line.nodes[moved].position = LayOutReverseCurveAtFirstPoint(legs, design).value().second;
    ExpectReverseCurve(line, before, 35);

    // The leg beyond the moved point is 1000 m long in one order and 900 m in the other, less than
    // this straight.
    design.straight = 1500;
    EXPECT_FALSE(LayOutReverseCurveAtFirstPoint(legs, design)) << "the point would pass the end of the line";
  }
}

TEST_P(DesignGeometry, CurvesThatCannotBridgeTheGapHaveNoLayout) {
  // The last: 6 m apart, S (1 - cos α) + T sin α = 6 with S = 600.44 and T = 59.99 gives α = 0.0732, less than the
  // 40 / 300 by which the transitions alone turn.
  const std::vector<NodeAt> cases[] = {{{0, 0}, {900, 0}, {1200, 1500}, {9000, 1500}},
                                       {{0, 0}, {900, 0}, {1200, 0}, {2200, 0}},
                                       {{0, 0}, {900, 0}, {900, 700}, {0, 700}},
                                       {{0, 0}, {1000, 0}, {1030, 6}, {2000, 6}}};
  // With the S and T above, the gap bridged is at most S + √(S² + T²) = 1203.9 m, so 1500 m is too
  // wide. The second case has no gap at all, and in the third the last leg runs back, which takes
  // two turns to the same side.
  for (const auto& points : cases) {
    const auto legs = PairLegs::Of(site_.Line(points), 1, 2, PairOrder::WithLine);
    EXPECT_FALSE(LayOutReverseCurveAtFirstPoint(legs, {{300, 40, 40}, {300, 40, 40}, 20})) << points[2].y;
  }
}

TEST_P(DesignGeometry, ABellMouthStartsWhereAskedAndHasTheStraightAskedFor) {
  // Parallel, opening, closing, and with the straights' meeting point between the start and the curves.
  for (const double endY : {30.0, 80.0, 5.0, 140.0})
    for (const auto& [first, second] : {std::pair(0u, 2u), std::pair(2u, 0u)}) {
      SCOPED_TRACE(testing::Message() << endY << " from " << first);
      const CPlaneLine before = site_.Line({{0, 0}, {900, 0, 1000}, {1100, 30, 1000}, {2100, endY}});
      CPlaneLine line = before;
      const BellMouth bell(BellType::Irregular, line, first, second);
      // The -12 moves the start of the first curve back, so the straight before it, seen from the
      // chosen end, becomes 12 m shorter.
      const BellChoices choices{{800, 45, 20}, {600, 15, 30}, 25, -12};
      const PairLayout layout = bell.LayOut(choices).value();
      bell.Build(choices, layout);

      // Has to come before the checks below, since it runs the Calc whose curve data they read.
      ExpectReverseCurve(line, before, 25);
      EXPECT_NEAR(MeasuredStraight(line, first), MeasuredStraight(before, first) - 12, kExact);
      const CPlaneNode &platform = line.nodes[first == 0 ? 1 : 2], &other = line.nodes[first == 0 ? 2 : 1];
      // The transitions keep the direction of the line, whichever end the bell mouth starts from:
      // l1 is 45 and 15 both times.
      EXPECT_EQ(std::tuple(platform.radius, platform.l1, other.radius, other.l1), std::tuple(800, 45, 600, 15));
      EXPECT_NEAR(platform.curve.deflection, layout.firstDeflection, 1e-8);
      EXPECT_NEAR(other.curve.deflection, layout.secondDeflection, 1e-8);
    }
}

TEST_P(DesignGeometry, AShortenedBellMouthSplitsTheSharedPointInOrder) {
  // A corner of 60° split into two curves of R 300 that turn by 30° each. The first is tied to a curve of the other
  // line, 5 m outside, of R 305: cos(δ + 90°) = (300 - 305 - 5) / 20 gives δ = 30° for a straight of 20 m. Then the
  // points of the two curves and the corner make an isosceles triangle, whose legs tell where the first curve starts.
  const double half = kPi / 6, tangent = 300 * std::tan(half / 2);
  const double pointToCorner = (20 + 2 * tangent) / (2 * std::cos(half));
  // In numbers, tangent is 80.38 and pointToCorner 104.37. The old curve starts 450 tan 30° =
  // 259.81 before the corner and the new one 184.75 before it, so the start moves 75.05 towards
  // the corner.
  const double distance = 450 * std::tan(half) - tangent - pointToCorner;
  const KdGePoint3d end{900 + 700 * std::cos(2 * half), 700 * std::sin(2 * half)};
  const CPlaneLine other = site_.Line({{0, -5}, {900 + 5 * std::tan(half), -5, 305, 0, 0}});

  const std::vector<NodeAt> forwards{{0, 0}, {900, 0, 450, 0, 0}, {end.x, end.y}},
      backwards{forwards.rbegin(), forwards.rend()};
  const BellChoices choices{{300, 0, 0}, {300, 0, 0}, 20, distance};
  for (const auto& [points, first, second] : {std::tuple(forwards, 0u, 1u), std::tuple(backwards, 1u, 0u)}) {
    CPlaneLine line = site_.Line(points);
    BellMouth bell(BellType::Shortened, line, first, second);
    bell.TieTo(other.nodes[1]);
    bell.Build(choices, bell.LayOut(choices).value());
    line.Calc();

    ASSERT_EQ(line.nodes.size(), 4u);
    EXPECT_NEAR(MeasuredStraight(line, 1), 20, kExact);
    for (const std::size_t i : {1, 2}) EXPECT_NEAR(line.nodes[i].curve.deflection, half, 1e-8);
    // On the reversed line the leg along y = 0 comes last, so the first curve is then at node 2,
    // at the same place on the ground.
    ExpectAt(line.nodes[first == 0 ? 1 : 2].position, 900 - pointToCorner, 0);
  }

  // Tied to a curve inside, the same choices turn the first curve by 14.5° and leave the second 45.5°, so that the
  // straight between them cannot be 20 m.
  CPlaneLine line = site_.Line(forwards);
  BellMouth bell(BellType::Shortened, line, 0, 1);
  const CPlaneLine inside = site_.Line({{0, 5}, {900 - 5 * std::tan(half), 5, 300, 0, 0}});
  bell.TieTo(inside.nodes[1]);
  EXPECT_FALSE(bell.LayOut(choices));
}

TEST_P(DesignGeometry, ConcentricCurvesShareTheirCentre) {
  CPlaneLine outer = site_.Line({{0, 0}, {900, 0, 450, 0, 0}, {900, 900}});
  CPlaneLine inner = site_.Line({{0, 5}, {895, 5, 350, 0, 0}, {895, 900}});
  const Side inwards = site_.mirror > 0 ? Side::Left : Side::Right;
  const auto join = [](const CPlaneLine& base, CPlaneLine other, Side side) {
    // std::get throws if an objection comes back instead of a spacing, which fails the test.
    const double spacing = std::get<double>(SpacingAtCurves(base, 1, other, 1));
    other.nodes[1].radius = ConcentricRadius(base.nodes[1], side, spacing).value();
    return other.CurveAt(1)->arc.center.distanceTo(base.CurveAt(1)->arc.center);
  };
  EXPECT_NEAR(join(outer, inner, inwards), 0, kExact);
  EXPECT_NEAR(join(inner, outer, Opposite(inwards)), 0, kExact);
  // Radii are rounded to whole metres: 450 - 4.3 = 445.7 gives 446. With 449.6 the remaining 0.4
  // would round to 0, which is no radius.
  EXPECT_EQ(ConcentricRadius(outer.nodes[1], inwards, 4.3), 446);
  EXPECT_FALSE(ConcentricRadius(outer.nodes[1], inwards, 449.6));
  EXPECT_FALSE(ConcentricRadius(outer.nodes[1], Opposite(inwards), 1e300));

  // The spacing before the curve is 5 and the one after it is 900 - x. A difference of 1 mm passes
  // and one of 2 mm does not. A line that coincides with the base gets the same objection,
  // although both its spacings are 0.
  const std::pair<std::vector<NodeAt>, std::optional<Str>> cases[] = {
      {{{0, 5}, {894.999, 5}, {894.999, 900}}, {}},
      {{{0, 5}, {894.998, 5}, {894.998, 900}}, Str::SpacingsDiffer},
      {{{0, 0}, {900, 0}, {900, 900}}, Str::SpacingsDiffer},
      {{{0, 5}, {895, 5}, {890, 900}}, Str::CurveEndsNotParallel},
      {{{0, 5}, {895, 5}, {895, -900}}, Str::TurnsDiffer}};
  for (const auto& [points, objection] : cases) {
    const auto result = SpacingAtCurves(outer, 1, site_.Line(points), 1);
    EXPECT_EQ(std::holds_alternative<Str>(result) ? std::optional(std::get<Str>(result)) : std::nullopt, objection);
  }
}
