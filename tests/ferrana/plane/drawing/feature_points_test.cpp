/*
 * Updates routes with curves and checks the labels at the points where a curve and its transitions
 * begin and end: their texts, which points get one, and on which side of the line they stand. The
 * texts and leaders are found by the one layer they share. Settings are changed between updates of
 * the same route, so each update has to replace the labels of the one before.
 */
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;
using FeaturePoints = PlanTest;

constexpr std::string_view kLayer = "曲线特征点标注";

TEST_F(FeaturePoints, ShowTheChainageWithinItsKilometreOrInFull) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1000, 0, 300, 0, 0}, {1000, 1000}});
  // The curve starts 700 m on, at 12999.9998, which must round up into kilometre 13 as +0.000 and
  // not show as +1000.000. It ends 471.239 m later, and the chain adds 10, which gives +481.239.
  route.right.startStake = 12299.9998;
  route.fieldChains = FieldChains({{13100, 13110}});
  route.UpdateRoute();
  EXPECT_THAT(TextsOn(kLayer), ElementsAre("ZY+0.000", "YZ+481.239"));

  Settings()->kilometresAtFeaturePoints = true;
  route.UpdateRoute();
  EXPECT_THAT(TextsOn(kLayer), ElementsAre("ZY 右SSK13+0.000", "YZ 右SSK13+481.239"));

  Settings()->kilometresAtFeaturePoints = false;
  route.right.startStake = -900;
  route.UpdateRoute();
  EXPECT_THAT(TextsOn(kLayer), ElementsAre("ZY-200.000", "YZ+271.239"));
}

TEST_F(FeaturePoints, AreThoseOfCurvesOnly) {
  // Only the third point has a radius. Its first transition has no length, yet its labels are
  // still those of a curve with transitions.
  CPlaneRoute route = RouteThrough({{0, 0}, {500, 0}, {1000, 0, 300, 0, 40}, {1000, 1000, 0}, {2000, 2000}});
  route.UpdateRoute();
  EXPECT_THAT(TextsOn(kLayer), ElementsAre(StartsWith("ZH"), StartsWith("HZ"), StartsWith("HY"), StartsWith("YH")));

  Settings()->labelHyYh = false;
  route.UpdateRoute();
  EXPECT_THAT(TextsOn(kLayer), ElementsAre(StartsWith("ZH"), StartsWith("HZ")));
}

TEST_F(FeaturePoints, StandInsideTheCurvesOfASingleLineAndOutsideADoubleTrack) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1000, 0, 300, 0, 0}, {1000, 1000}});
  route.UpdateRoute();
  EXPECT_THAT(EntitiesOn<KdDbLine>(kLayer).at(0)->end, IsAt(700, 30));

  route.left = LineThrough({{0, 5}, {995, 5, 295, 0, 0}, {995, 1000}});
  route.UpdateRoute();
  // The curve turns left, so its inside is towards +y. With a second track the right line's leader
  // changes to -30, and the left line's, third in the list, goes from y = 5 to 35.
  EXPECT_THAT(EntitiesOn<KdDbLine>(kLayer).at(0)->end, IsAt(700, -30));
  EXPECT_THAT(EntitiesOn<KdDbLine>(kLayer).at(2)->end, IsAt(700, 35));
  EXPECT_NEAR(EntitiesOn<KdDbText>(kLayer).at(0)->extents().maxY, -2.5, 1e-6);
  EXPECT_NEAR(EntitiesOn<KdDbText>(kLayer).at(2)->extents().minY, 7.5, 1e-6);
}

// Westwards, the texts square to the line would read downwards; they read upwards, from the end of their leader out.
TEST_F(FeaturePoints, ReadUprightWhereverTheLineRuns) {
  CPlaneRoute route = RouteThrough({{0, 0}, {-1000, 0, 300, 0, 0}, {-1000, -1000}});
  route.UpdateRoute();
  const auto texts = EntitiesOn<KdDbText>(kLayer);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_DOUBLE_EQ(texts[0]->rotation, kHalfPi);
  EXPECT_NEAR(texts[0]->extents().maxY, -2.5, 1e-6);
  EXPECT_NEAR(texts[0]->extents().maxX, -700 + 2.5 + 1.25, 1e-6);

  std::vector<std::string> upsideDown;
  for (const KdDbEntity* entity : kddbWorkingDatabase()->modelSpace().entities()) {
    const auto* text = dynamic_cast<const KdDbText*>(entity);
    // Picks out directions that point left or straight down. Exactly upright, at 90 degrees, the
    // cosine is about 0 but the sine is 1, so the second condition lets that text pass.
    if (text && std::cos(text->rotation) < 1e-9 && std::sin(text->rotation) < 1 - 1e-9)
      upsideDown.push_back(text->text);
  }
  EXPECT_THAT(upsideDown, ElementsAre()) << "of all the texts of the line";
}

}  // namespace
