/*
 * Lays out straight and curved routes with given start chainages and chains, updates them, and
 * compares the ticks, labels and leaders on the drawing's layers with expected texts and
 * positions. A chain is a pair of chainages, the one that arrives at a point and the one that goes
 * on from it, so 230 to 170 repeats 60 m and 200 to 210 skips 10. The straight tests use positions
 * worked out by hand, while the curved one asks LineChainage about the drawn points, so drawing
 * and query have to agree.
 */
#include "ferrana/cadutil/number_text.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Stakes = PlanTest;

// "x:text" for each tick of a line that runs along the X axis.
std::string Ticks() {
  std::string ticks;
  for (const KdDbText* text : EntitiesOn<KdDbText>("线路里程"))
    ticks += fmt::sprintf("%s%g:%s", ticks.empty() ? "" : " ", text->alignmentPoint.x, text->text);
  return ticks;
}

TEST_F(Stakes, TicksStandAtTheWholeHundredsOfTheChainage) {
  // From 700 with the chain 830 to 865.5, 800 lies at x=100, the chain at 130 and 900 a further
  // 34.5 on, at 164.5. A chain behind the start still shifts it: with 50 to 60 a start of 100
  // counts as 110, which puts 200 at x=90. Chains may come unsorted, and a start of 1e300 has to
  // give no ticks at all.
  const struct {
    double start;
    std::vector<ChainAt> chains;
    const char* ticks;
  } cases[] = {
      {800, {}, "100:9 200:SSK1 300:1"},
      {2850.1, {}, "49.9:9 149.9:SSK3 249.9:1 349.9:2"},
      {-150, {}, "50:-1 150:SSK0 250:1 350:2"},
      {700, {{830, 865.5}}, "100:8 164.5:9 264.5:SSK1 364.5:1"},
      {0, {{230, 170}}, "100:1 200:2 260:2 360:3"},
      {0, {{200, 210}}, "100:1 290:3 390:4"},            // the chain's label takes the place of a tick
      {0, {{190, 1000}}, "100:1 190:SSK1 290:1 390:2"},  // but not of the only mark of a kilometre
      {0, {{160, 170}, {120, 125}}, "100:1 185:2 285:3 385:4"},
      {100, {{50, 60}, {350, 340}}, "90:2 190:3 300:4"},
      {1e300, {}, ""},
  };
  for (const auto& [start, chains, ticks] : cases) {
    CPlaneRoute route = StraightRoute(400, chains);
    route.right.startStake = start;
    route.UpdateRoute();
    EXPECT_EQ(Ticks(), ticks) << "from " << start;
    // Without this the texts of one case would still be on the layer when the next case is read.
    route.RemoveAll();
  }
}

TEST_F(Stakes, EveryChainOnTheLineIsLabelledAndCountsForItsEnds) {
  // The chain at 50 turns the start into 110, so 300 is reached at x=190 and 560, counted on from
  // 310, at x=440. The last 40 m then run from 547.655 to 587.655. The chain at 5000 lies past the
  // end and gets no label.
  CPlaneRoute route = StraightRoute(480, {{5000, 5100}, {560, 547.655}, {50, 60}, {300, 310}});
  route.right.startStake = 100;
  route.UpdateRoute();

  EXPECT_THAT(TextsOn("断链标注文字"), ElementsAre("右SSK0+560.000", "=右SSK0+547.655 长链12.345m",  //
                                                   "右SSK0+300.000", "=右SSK0+310.000 短链10.000m"));
  EXPECT_THAT(
      *EntitiesOn<KdDbLine>("断链标注线").at(0),
      testing::AllOf(testing::Field(&KdDbLine::start, IsAt(440, 0)), testing::Field(&KdDbLine::end, IsAt(440, -60))));
  EXPECT_THAT(TextsOn("线路端点文字"),
              ElementsAre("XX线路单线设计起点", "右SSK0+110.000", "XX线路单线设计终点", "右SSK0+587.655"));
  EXPECT_THAT(TextsOn("点位置坐标注文字"), ElementsAre("X-0.0000", "Y-0.0000", "X-0.0000", "Y-480.0000"));
}

TEST_F(Stakes, ASharedChainIsLabelledOnBothLinesAndASeparateOneOnItsOwn) {
  CPlaneRoute route = StraightDoubleRoute(400, 5, {{200, 210}});
  route.leftFieldChains = FieldChains({{300, 290}});
  Settings()->separateFieldChains = true;
  route.UpdateRoute();
  EXPECT_THAT(TextsOn("断链标注文字"), ElementsAre("右SSK0+200.000", testing::_, "左SSK0+300.000", testing::_));

  // With the switch off the left line takes the shared chain at 200, and the entities of its own
  // chain must go, which the empty drawnIds shows.
  Settings()->separateFieldChains = false;
  route.UpdateRoute();
  EXPECT_THAT(TextsOn("断链标注文字"), ElementsAre("右SSK0+200.000", testing::_, "左SSK0+200.000", testing::_));
  EXPECT_THAT(route.leftFieldChains[0].drawnIds, IsEmpty());
}

TEST_F(Stakes, EveryTickAndChainLabelOfACurvedDoubleLineAgreesWithAQuery) {
  constexpr double kEast = 39'512'000, kNorth = 3'456'000;
  CPlaneRoute route = RouteThrough({{kEast, kNorth},
                                    {kEast + 900, kNorth},
                                    {kEast + 1500, kNorth + 900},
                                    {kEast + 2600, kNorth + 800},
                                    {kEast + 3000, kNorth - 200}});
  route.right.startStake = 430.5;
  route.fieldChains = FieldChains({{2900, 2933.3}, {950, 915}});
  route.CreateLeftLine({});
  route.UpdateRoute();

  const CPlaneConfig config;
  // Asks for the chainage a little further along and takes the step off again. At a chain this
  // tells the two values apart: a step of 0 at the first chain gives 2900, a step of 0.01 gives
  // 2933.3.
  const auto stakeJustPast = [&](const KdGePoint3d& point, double way) {
    const Side side = route.right.centreLine.distAtPoint(point) ? Side::Right : Side::Left;
    const LineChainage chainage = route.ChainageOf(side, config);
    return chainage.StakeAtDistance(chainage.CentreLine().distAtPoint(point).value() + way) - way;
  };

  const auto ticks = EntitiesOn<KdDbLine>("线路里程");
  const auto digits = TextsOn("线路里程");
  ASSERT_EQ(ticks.size(), 2 * 40 - 2) << "on either line 500 to 4400, but for the chain at 2900";
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double stake = stakeJustPast(ticks[i]->start, 0.01);
    // Rounding to the nearest hundred gives the expected label, 1200 becoming "2" and 3000
    // becoming "SSK3". The check before the label keeps a misplaced tick from passing through the
    // rounding.
    const long hundreds = std::lround(stake / 100);
    EXPECT_NEAR(stake, 100.0 * hundreds, 2e-4);
    EXPECT_EQ(digits[i], hundreds % 10 ? std::to_string(hundreds % 10) : "SSK" + std::to_string(hundreds / 10));
  }

  const auto leaders = EntitiesOn<KdDbLine>("断链标注线");
  const auto texts = TextsOn("断链标注文字");
  ASSERT_EQ(leaders.size(), 2 * 2 + 3);
  for (std::size_t i = 0; i < leaders.size(); ++i) {
    EXPECT_THAT(texts[2 * i], testing::EndsWith(FormatStake(stakeJustPast(leaders[i]->start, 0), 3)));
    EXPECT_THAT(texts[2 * i + 1], testing::HasSubstr(FormatStake(stakeJustPast(leaders[i]->start, 0.01), 3) + " "));
  }
}

}  // namespace
