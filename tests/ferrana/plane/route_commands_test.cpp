/*
 * Plays the commands that act on whole routes and those that ask for a chainage or a position, and
 * checks the printed answers, the stored routes and the drawn entities. The route commands work on
 * the line selected in the panel, while a query by position looks at the lines through the typed
 * point. Straight routes along the axes keep the expected figures easy to work out, and ExactCurve
 * supplies independent points for the curved case. In the printed text X is the drawing's y and Y
 * its x.
 */
#include <QtTest/qtestkeyboard.h>

#include <regex>

#include "ferrana/plane/commands/line_space_dlg.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "tests/ferrana/support/exact_curve.h"
#include "tests/ferrana/support/ferrana_test.h"

namespace {

using RouteCommands = FerranaTest;
using QueryCommands = FerranaTest;
using Strings = std::vector<std::string>;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

TEST_F(RouteCommands, SchemeRoutesAreAddedSelectedAndRenamedAfterADeletion) {
  EXPECT_THAT(Play("CreatePlaneRoute"), HasSubstr("已成功创建方案线：方案线1\n"));
  EXPECT_THAT(Play("AddPlaneNode\n0,0\n500,0\n@esc\nAddPlaneRoute"), HasSubstr("已成功创建方案线：方案线2\n"));
  // The second scheme route lies at y=90, so its coordinates show which one is left. Deleting the
  // first moves it up and renames it, and its entities have to change to the layer of the new
  // name.
  Play("AddPlaneNode\n0,90\n700,90\n@esc\n@set 102.100 方案线1\nDelPlaneLine");

  EXPECT_EQ(CPlaneDataSvr(OpenMode::Read)->routes.size(), 2u);
  EXPECT_EQ(Shown("102.100") + " " + Shown("102.112"), "方案线1 90.0000");
  ASSERT_EQ(EntitiesOn("方案线1_右线").size(), 1u);
  EXPECT_THAT(EntitiesOn<KdDbLine>("方案线1_右线")[0]->end, IsAt(700, 90));
  EXPECT_TRUE(EntitiesOn("方案线2_右线").empty());
}

TEST_F(RouteCommands, DeletingBothLinesLeavesAnEmptyMainRouteAndNothingDrawn) {
  StartWith(StraightDoubleRoute(600, 5));
  // Grid, directions, polylines and a queried position are drawn first, as these too must be gone
  // at the end. The first deletion takes the right line, and the left one, at y=5, becomes the
  // right.
  Play("RouteGrid\nRouteDirect\nRoutePolyline\nDimPosByStake\n100\n0\nDelPlaneLine");
  EXPECT_THAT(StoredRoute().right.nodes.at(0).position, IsAt(0, 5));
  Play("DelPlaneLine\nDelPlaneLine");
  EXPECT_EQ(EntityCount(), 0u);
  EXPECT_EQ(Shown("102.100"), "主线");
}

// Such as the plan of a newer version: changing it would be lost, and drawing for it would leave entities behind.
TEST_F(RouteCommands, APlanThatCannotBeReadIsNeitherChangedNorDrawn) {
  ASSERT_TRUE(AddDataEntry("PlaneCfg", std::make_unique<CPlaneConfig>(), &Drawing()));
  // Stores data of another type under the plan's name, so that reading it as a plan fails.
  ASSERT_TRUE(AddDataEntry("Plane", std::make_unique<CFrameData>(), &Drawing()));
  const std::string printed = Play("AddPlaneNode\n0,0\n800,0\n@esc\nRefreshPlaneLine\nAddPlaneRoute\nPlaneCheck");
  EXPECT_THAT(printed, HasSubstr("无法识别图形中的Plane数据，本次修改不会被保存！"));
  EXPECT_EQ(EntityCount(), 0u);
  // The foreign entry must still be there with its own type, not replaced by an empty plan.
  EXPECT_TRUE(OpenDataEntry<CFrameData>("Plane", OpenMode::Read, &Drawing()));
}

TEST_F(RouteCommands, TheLeftLineIsBuiltAtTheTypedSpacings) {
  StartWith(RouteThrough({{0, 0}, {800, 0}, {800, 900, 0}, {0, 900}}));
  // The typed 9 is discarded when the dialog is cancelled, and no left line may come of it.
  EXPECT_THAT(Play("CopyPlaneLine\n@print 113\n@cell 113 0 1 9\n@click 2"),
              HasSubstr("起点-JD1\t5\nJD1-CD1\t5\nCD1-终点\t5\n"));
  EXPECT_FALSE(StoredRoute().HasLeftLine());

  EXPECT_THAT(Play("CopyPlaneLine\n@cell 113 1 1 1e300\n@click 1\n@click 确定\n@cell 113 1 1 13.5\n@click 1"),
              HasSubstr("JD1-CD1: 输入值不在范围内"));
  // The route goes east, north and then west, so its left side is the inner one. Spacings of 5,
  // 13.5 and 5 put the second point at 800 - 13.5 = 786.5 and y=5, and the third at y = 900 - 5 =
  // 895.
  EXPECT_THAT(StoredRoute().left.nodes.at(1).position, IsAt(786.5, 5));
  EXPECT_THAT(StoredRoute().left.nodes.at(2).position, IsAt(786.5, 895));
  EXPECT_THAT(TextsOn("线路间距"), testing::Contains("13.50m"));
  EXPECT_EQ(Shown("102.102"), "左线");
  EXPECT_THAT(Play("CopyPlaneLine"), HasSubstr("左线右线已存在！"));
}

TEST_F(RouteCommands, TheSpacingListKeepsItsRowsAtTheDeleteKeyAndIsEmptyForUnequalCounts) {
  const CLineSpaceDlg dialog({"a", "b"}, {4, 5});
  QTest::keyClick(dialog.control(113).widget(), Qt::Key_Delete);
  EXPECT_EQ(dialog.control(113).itemCount(), 2);
  // Three names with two spacings cannot be paired, so the list stays empty and no spacing is read
  // past the end.
  EXPECT_EQ(CLineSpaceDlg({"a", "b", "c"}, {4, 5}).control(113).itemCount(), 0);
}

TEST_F(RouteCommands, RefreshingRestoresWhatWasErasedAndThePanelComesBack) {
  StartWith(StraightDoubleRoute(600, 5));
  const std::size_t entities = EntityCount();
  // The point picks one entity and the empty line ends the selection. The assertion makes sure
  // that something was erased, for otherwise the refresh would have nothing to restore.
  Play("ERASE\n250,0\n\n");
  ASSERT_EQ(EntityCount(), entities - 1);
  Play("RefreshPlaneLine\n@set 102.102 左线");
  EXPECT_EQ(EntityCount(), entities);

  UpdatePlaneLineBar(CPlaneLineDockBar::GetCurSelection(), BarVisibility::Hide);
  Play("ShowPlaneLineBar");
  // The left line was selected before the panel was hidden; showing it again goes back to the
  // right line.
  EXPECT_EQ(Shown("102.102"), "右线");
}

TEST_F(RouteCommands, WithoutThePanelNoRouteIsTouched) {
  StartWith(StraightRoute(600));
  const std::size_t entities = EntityCount();
  g_pPlaneLineBar.reset();
  // The selection lives in the panel, so without it none of these commands has a route to work on,
  // and the entity count must not move.
  Play("CopyPlaneLine\nRouteGrid\nRouteDirect\nRoutePolyline\nDimPosByStake\n100\n0\nDelPlaneLine");
  EXPECT_EQ(EntityCount(), entities);
  EXPECT_EQ(Shown("102.100"), "主线");
}

TEST_F(RouteCommands, OutsideAPlanAllButTheShowingOfThePanelSaySo) {
  // The entry's name alone makes this drawing a profile; the type of the data stored under it
  // plays no part.
  AddDataEntry(GetDataEntryName(DataKind::RightVertical), std::make_unique<CPlaneConfig>());
  for (const char* command : {"CreatePlaneRoute", "AddPlaneRoute", "CopyPlaneLine", "DelPlaneLine", "RefreshPlaneLine",
                              "PlaneLineCfg", "GetStakeByPos", "DimStakeByPos", "GetPosByStake", "DimPosByStake",
                              "LineDirect", "RouteDirect", "RouteGrid", "RoutePolyline"})
    EXPECT_THAT(Play(command), HasSubstr("当前图形不是平面图")) << command;
  g_pPlaneLineBar.reset();
  EXPECT_THAT(Play("ShowPlaneLineBar"), Not(HasSubstr("平面图")));
  EXPECT_FALSE(g_pPlaneLineBar);
}

TEST_F(QueryCommands, ChainagesAndPositionsKeepTheirDigitsAtSurveyCoordinates) {
  StartWith(
      RouteThrough({{38500000, 3012340.42}, {38502000, 3012340.42}}, {{38500000, 3012345.67}, {38503000, 3012345.67}}));
  // The right line is 2000 long and the left 3000. At 2500 the nearest place on the right is its
  // end, 500 back and 5.25 across, hence the spacing 500.0276. At 3012343 the point lies between
  // the lines and on neither.
  const std::pair<const char*, const char*> cases[] = {
      {"GetStakeByPos\n38501234.5678,3012340.42", "主线_右线_里程=1234.5678 坐标 X=3012340.4200 Y=38501234.5678"},
      {"GetStakeByPos\n38501234.5678,3012345.67", "主线 左线 里程 ：1234.5678 坐标 X=3012345.6700 Y=38501234.5678"},
      {"GetStakeByPos\n38501234,3012343", "请检查点是否在线路上！"},
      {"GetPosByStake\n1234.56782\n\n",
       "主线_右线_坐标(38501234.5678,3012340.42,0), 线间距:5.25\n"
       "主线_左线_坐标(38501234.5678,3012345.67,0), 线间距:5.25\n"},
      {"GetPosByStake\n2500\n0", "\n主线_左线_坐标(38502500,3012345.67,0), 线间距:500.0276\n"},
  };
  for (const auto& [script, printed] : cases) EXPECT_THAT(Play(script), HasSubstr(printed));
  // A mark other than 0 or 1, a prompt left with escape and a chainage far off the line must all
  // end without a printed position.
  for (const char* answers : {"100\n2", "100\n@esc", "@esc", "1e300\n0"})
    EXPECT_THAT(Play(std::string("GetPosByStake\n") + answers), Not(HasSubstr("坐标"))) << answers;
}

// Points typed as the program prints them, to a tenth of a millimetre, off the chords of the transitions.
TEST_F(QueryCommands, ATypedPointWithinAMillimetreOfALineIsOnIt) {
  const ExactCurve right{{500123.456, 3500234.567}, 0.4, +1, 300, 40, 120, 40};
  const ExactCurve left{{39512345.678, 3456789.012}, 5.1, -1, 450, 30, 200, 90};
  StartWith(RouteThrough(right.Nodes(), left.Nodes()));

  const auto typed = [](const KdGePoint3d& point) { return fmt::sprintf("%.4f,%.4f", point.x, point.y); };
  // Returns -1 if no chainage was printed, which is no valid result for the points used here, so
  // the comparison fails instead of reading an empty match.
  const auto stakeIn = [](const std::string& printed) {
    std::smatch found;
    const bool has = std::regex_search(printed, found, std::regex("里程 ?(=|：)(-?[0-9.]+) 坐标"));
    return has ? std::stod(found[2]) : -1;
  };
  // Distances count from where the curve begins, so -30 lies on the straight before it, and the
  // last one is 11.1 short of its end. A point rounded to four decimals must be found, and one
  // moved 1.2 mm sideways must not.
  for (const auto& [exact, word] : {std::pair{&right, "右线"}, std::pair{&left, "左线"}})
    for (const double s : {-30.0, 7.3, 25.5, 39.9, exact->l1 + 50, exact->Length() - 11.1}) {
      const std::string printed = Play("GetStakeByPos\n" + typed(exact->PointAt(s)));
      ASSERT_THAT(printed, HasSubstr(word)) << s;
      EXPECT_NEAR(stakeIn(printed), ExactCurve::kApproach + s, 5e-4) << printed;
      EXPECT_THAT(Play("GetStakeByPos\n" + typed(exact->PointAt(s) + exact->TangentAt(s).left() * 0.0012)),
                  HasSubstr("请检查点是否在线路上！"))
          << s;
    }

  Play("DimStakeByPos\n" + typed(right.PointAt(25.5)));
  EXPECT_THAT(TextsOn("位置标注文字"), testing::Contains("右SSK0+125.500"));
}

TEST_F(QueryCommands, TheMarkChoosesBetweenTwoPlacesOfAChainage) {
  // At x=1000 the chainage falls back from 1000 to 900, so 950 occurs at x=950 and again 50 past
  // the chain, at x=1050. The mark 0 means the first place and 1 the second.
  StartWith(StraightRoute(2000, {{.before = 1000, .after = 900}}));
  EXPECT_THAT(Play("GetPosByStake\n950\n0"), EndsWith("主线_右线_坐标(950,0,0), 线间距:error\n"));
  EXPECT_THAT(Play("GetPosByStake\n950\n1"), EndsWith("主线_右线_坐标(1050,0,0), 线间距:error\n"));

  Play("CopyPlaneLine\n@click 1\nDimPosByStake\n950\n0\nDimPosByStake\n950\n1\nDimPosByStake\n9000\n0");
  const auto ticks = EntitiesOn<KdDbLine>("里程查询");
  // A new query replaces the ticks of the one before, so the pair at x=950 is gone. Chainage 9000
  // is not on the line and leaves the last pair, one tick on either line, as it is.
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_THAT(ticks[0]->end, IsAt(1050, -20));
  EXPECT_THAT(ticks[1]->end, IsAt(1050, 25));
}

TEST_F(QueryCommands, EveryRouteThroughAPointIsDimensionedForGood) {
  // The scheme route runs north from y=-100 and its left line crosses the main route at x=300,
  // where its chainage is 100. Its right line passes 5 beside the point and gets no label.
  StartWith(RouteThrough({{305, -100}, {305, 400}}, {{300, -100}, {300, 400}}), 1);
  StartWith(StraightRoute(600));
  EXPECT_THAT(Play("GetStakeByPos\n300,0"), HasSubstr("主线_右线_里程=300.0000"));
  // The point 100,50 is on no line, and the escape ends the last command without a point. Neither
  // adds a label, and the refresh must not remove those already set.
  Play("DimStakeByPos\n300,0\nDimStakeByPos\n100,50\nDimStakeByPos\n@esc\nRefreshPlaneLine");
  EXPECT_EQ(TextsOn("位置标注文字"),
            (Strings{"X-0.0000", "Y-300.0000", "右SSK0+300.000", "X-0.0000", "Y-300.0000", "左SSK0+100.000"}));
  const auto leaders = EntitiesOn<KdDbLine>("位置标注线");
  EXPECT_THAT(leaders.at(2)->end, IsAt(300, -45));
  EXPECT_THAT(leaders.at(5)->end, IsAt(255, 0));
}

TEST_F(QueryCommands, OnlyAStraightGetsADirectionMark) {
  StartWith(RouteThrough({{1000, 0}, {0, 0}, {0, -1000}}));
  // The point of the centre line nearest to the corner is on the arc, as the arc cuts that corner
  // off.
  const KdGePoint3d onArc = *StoredRoute().right.centreLine.closestPointTo({0, 0});
  Play(fmt::sprintf("LineDirect\n%f,%f\nLineDirect\n@esc", onArc.x, onArc.y));
  EXPECT_TRUE(EntitiesOn("直线段方位角").empty());

  Play("LineDirect\n650,0\nRefreshPlaneLine");
  // The first leg runs from x=1000 to 0, due west, which is 270° clockwise from north. The mark is
  // looked up after a refresh, so it has to outlast one.
  const KdDbText* text = FindText("直线段方位角", "Aj-270°0′0″");
  ASSERT_TRUE(text);
  EXPECT_THAT(text->alignmentPoint, IsAt(650, 6.25));
  EXPECT_THAT(EntitiesOn<KdDbLine>("直线段方位角").at(0)->end, IsAt(655.4127, -3.125));
}

TEST_F(QueryCommands, ASwitchHoldsThroughAnUpdateAndLeavesNothingWhenOff) {
  StartWith(StraightDoubleRoute(600, 5));
  const std::size_t plain = EntityCount();
  const std::pair<std::string, const char*> switches[] = {
      {"RouteDirect", "全线方位角"}, {"RouteGrid", "全线坐标网"}, {"RoutePolyline", "主线_左线_全程多义线"}};
  for (const auto& [command, layer] : switches) {
    Play(command);
    // The refresh must neither lose the entities of the switch nor add a second set, so their
    // number is compared. Playing the same command again switches it off, and the total must
    // return to what it was before.
    const std::size_t drawn = EntitiesOn(layer).size();
    EXPECT_GT(drawn, 0u) << command;
    Play("RefreshPlaneLine");
    EXPECT_EQ(EntitiesOn(layer).size(), drawn) << command;
    Play(command);
    EXPECT_EQ(EntityCount(), plain) << command;
  }
}

}  // namespace
