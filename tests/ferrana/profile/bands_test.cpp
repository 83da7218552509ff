// The bands that come from the plan and from the item lists.
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/profile_test.h"

namespace {

using enum VerticalItemType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kContent[] = "竖曲线栏目内容";

class Bands : public ProfileSheetTest {
 protected:
  // Draws this band alone, and gives the Y of its bottom.
  static double DrawBand(VerticalItemType type, double height = 20) {
    // Replacing the whole list leaves a single band on the sheet, so what a test then finds on the
    // content layer was drawn by that band. The tests count their heights from the returned Y and
    // call this again after changing a scale, since both the bottom and the sizes may have moved.
    Profile()->bands = {{.type = type, .height = height}};
    Profile()->Redraw();
    return EntitiesOn<KdDbPolyline>("竖曲线栏目头").front()->shape.startPoint().y;
  }
};

TEST_F(Bands, TheTrackDiagramIsCentredInItsBandAtEveryScale) {
  CPlaneRoute route = StraightDoubleRoute(2000, 5);
  // Both lines start at 1000, so chainage 1500 lies 500 m along, which is X 100 at 1:5000. The
  // platforms, drawn from 88 to 112, are centred there.
  route.right.startStake = route.left.startStake = 1000;
  route.platforms = {ElementAt<CPlatform>(1500)};
  route.platforms[0].type = PlatformType::Mixed;
  route.stopLines = {SidingAlong(2000, 2300, Side::Right)};
  route.stopLines[0].distance = 2.5;
  route.stopLines[0].startType = AssistLineEndType::Turnout;
  route.crossovers = {CrossoverAt(2600), CrossoverAt(2700)};
  route.crossovers[1].type = CrossoverType::Scissors;
  StartProfile(route);

  // vf is the number of metres that a paper millimetre stands for, 2 at 1:2000. Heights grow with
  // it; X does not, apart from the width of the buffer stop. The tracks lie 6 and 14 above foot,
  // so their middle is 5 + 10 = 15 above the bottom, half of the band's 30.
  for (const auto& [scale, vf] : {std::pair{"1:1000", 1.0}, {"1:2000", 2}, {"1:3000", 3}, {"1:500", 0.5}}) {
    SCOPED_TRACE(scale);
    ProfileSettings()->verticalScale = scale;
    const double foot = DrawBand(StationsAndSidings, 30) + 5 * vf;
    const auto shapes = EntitiesOn<KdDbPolyline>(kContent);
    const auto lines = EntitiesOn<KdDbLine>(kContent);
    ASSERT_EQ(shapes.size(), 3 + 1);
    // Two tracks at the platforms, three lines for the siding, three for the single crossover and
    // four for the scissors. The indices below rest on this order: 2 opens the siding, 5 the
    // crossover and 8 the scissors.
    ASSERT_EQ(lines.size(), 2 + 3 + 3 + 4);
    EXPECT_THAT(shapes[1]->extents().minPoint(), IsAt(88, foot + 7 * vf)) << "the island";
    EXPECT_THAT(shapes[2]->extents().maxPoint(), IsAt(112, foot + 17 * vf)) << "the left platform";
    EXPECT_THAT(lines[0]->start, IsAt(84, foot + 6 * vf));
    EXPECT_THAT(lines[1]->end, IsAt(116, foot + 14 * vf));
    // The 8 between the tracks stands for their spacing of 5 m, so the siding's distance of 2.5 m
    // becomes 4, and the siding lies at 6 - 4 = 2.
    EXPECT_THAT(lines[2]->start, IsAt(200, foot + 2 * vf)) << "the siding";
    EXPECT_THAT(shapes[3]->shape.endPoint(), IsAt(260 + vf / 2, foot + 2.5 * vf)) << "its buffer stop";
    EXPECT_THAT(lines[5]->start, IsAt(320, foot + 6 * vf));
    EXPECT_THAT(lines[5]->end, IsAt(329, foot + 14 * vf, 0.01)) << "a turnout of 1 in 9 crosses 5 m in 45 m";
    EXPECT_THAT(lines[9]->start, IsAt(340, foot + 14 * vf, 0.01)) << "the second diagonal of the scissors";
  }
}

TEST_F(Bands, WithoutALineSpacingASidingLiesOnTheRightTrack) {
  // The siding's distance is drawn in proportion to the line spacing, and a missing or zero
  // spacing cannot serve as a divisor.
  for (CPlaneRoute route : {StraightRoute(2000), StraightDoubleRoute(2000, 0)}) {
    route.turnBackLines = {SidingAlong(500, 700, Side::Left)};
    StartProfile(route);
    const double bottom = DrawBand(StationsAndSidings);
    const auto lines = EntitiesOn<KdDbLine>(kContent);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_THAT(lines[0]->end, IsAt(140, bottom + 6));
  }
}

// A quarter turn to the left: T = 300 + p + m = 320.219, L = 150π + 40; then a corner to the right.
TEST_F(Bands, ThePlaneCurveBandStepsDownForALeftTurn) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1000, 0}, {1000, 1000, 0}, {1500, 1000}});
  route.right.startStake = 250;
  StartProfile(route);
  const double bottom = DrawBand(RightPlaneCurves);

  // Chainages show what is left over a full hundred: 250 + 679.781 = 929.781 gives 29.781, and
  // 511.239 m later 1441.020 gives 41.020. The corner has no length, so its start and its end both
  // print 20.800.
  EXPECT_THAT(TextsOn(kContent),
              ElementsAre("679.781", "29.781", "ay-90°0′0.0″", "R-300 l-40.00", "T-320.219 L-511.239", "41.020",
                          "679.781", "20.800", "20.800", "500.000"));
  // Midway between the ends of the curve, at 135.956 and 238.204.
  EXPECT_THAT(FindText(kContent, "R-300 l-40.00")->alignmentPoint, IsAt(187.08, bottom + 12, 0.001));
  const auto diagram = EntitiesOn<KdDbPolyline>(kContent).at(0)->shape.vertices();
  ASSERT_EQ(diagram.size(), 10);
  // The transition of 40 m takes 8 on the sheet, from 135.956 to 143.956. The left turn lies at 5,
  // the straight at 10 and the corner to the right at 15.
  EXPECT_THAT(diagram[2].point, IsAt(143.956, bottom + 5, 0.001));
  EXPECT_THAT(diagram[4].point, IsAt(238.204, bottom + 10, 0.001));
  EXPECT_THAT(diagram[6].point, IsAt(374.160, bottom + 15, 0.001));

  DrawBand(LeftPlaneCurves);
  EXPECT_THAT(EntitiesOn(kContent), IsEmpty());
}

TEST_F(Bands, EveryKilometreIsNamedAtEveryScale) {
  CPlaneRoute route = StraightRoute(20050);
  route.right.startStake = 9800;
  StartProfile(route);
  std::vector<std::string> expected;
  // The line ends at 9800 + 20050 = 29850 and the body 50 m later, so 29900 still gets its mark.
  // 98 gives "8", and 100 gives "SSK10".
  for (int hundreds = 98; hundreds <= 299; ++hundreds)
    expected.push_back(hundreds % 10 ? std::to_string(hundreds % 10) : "SSK" + std::to_string(hundreds / 10));

  for (const int scale : {5000, 2000, 3000, 7000}) {
    ProfileSettings()->horizontalScale = "1:" + std::to_string(scale);
    const double bottom = DrawBand(RightStakes, 10);
    ASSERT_EQ(TextsOn(kContent), expected) << scale;
    // 29000 - 9800 = 19200 m, in millimetres and divided by the scale: 3840 at 1:5000.
    EXPECT_THAT(FindText(kContent, "SSK29")->alignmentPoint, IsAt(19200e3 / scale, bottom + 6.5));
  }

  StartProfile(StraightRoute(2000));
  ProfileSettings()->verticalScale = "1:500";
  DrawBand(RightStakes, 10);
  EXPECT_EQ(TextsOn(kContent).back(), "SSK2") << "the body ends 50 m behind the line";
}

TEST_F(Bands, GroundAndMethodsStandAtTheChainagesOfTheBandsLine) {
  CPlaneRoute route = StraightDoubleRoute(2000, 5);
  route.left.startStake = 100;
  StartProfile(route);
  ProfileSettings()->groundDecimals = 2;
  Profile()->groundPoints = GroundThrough({{600, 4.5}});
  double bottom = DrawBand(LeftGroundElevation);
  ASSERT_THAT(TextsOn(kContent), ElementsAre("4.50"));
  // Chainage 600 lies 500 m along the left line, at X 100, and the text is aligned 2.5 before it.
  // Counted from 0, as on the right line, it would be X 120.
  EXPECT_THAT(FindText(kContent, "4.50")->alignmentPoint, IsAt(97.5, bottom + 0.5));

  auto method = ElementAt<CConstructionMethod>(200);
  method.endStake = 800;
  method.method = "盾构法";
  Profile()->constructionMethods = {method};
  bottom = DrawBand(RightConstructionMethods);
  const KdDbText* text = FindText(kContent, "盾构法");
  ASSERT_TRUE(text);
  // The middle of 200 to 800 on the right line, and half the height of the band.
  EXPECT_THAT(text->alignmentPoint, IsAt(100, bottom + 10));
  EXPECT_THAT(Profile()->constructionMethods[0].drawnIds, ElementsAre(text->objectId()));
}

}  // namespace
