/*
 * Double-clicks entities in plan and profile drawings and checks which dialog or panel answers,
 * then which panel appears when the user switches drawings. DoubleClickOn finds a point where the
 * wanted entity can be hit, and ExpectEdits uses it to play an edit with cancel, with OK and with
 * undo. The checks compare entity ids, because a redraw replaces an element's entities. The panels
 * are globals shared by the open drawings, so the order of the switches is part of those tests.
 */
#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/documents.h"
#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/database/annotations.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/profile_test.h"

namespace {

// A dimension is represented by its first part. On a curve the point lies at 37% of the length,
// away from both ends and the middle, and any other entity gives the centre of its extents.
KdGePoint3d PointOn(const KdDbEntity& entity) {
  if (const auto* ordinate = dynamic_cast<const KdDbOrdinateDimension*>(&entity))
    return PointOn(*ordinate->parts().front());
  const auto* curve = dynamic_cast<const KdDbCurve*>(&entity);
  return curve ? *curve->geometry().pointAtDist(0.37 * curve->geometry().length()) : entity.extents().center();
}

class Reactors : public ProfileTest {
 protected:
  // Zooms in on one of the entities, at a place where no other lies over it, and gives the line that double-clicks it.
  std::string DoubleClickOn(const KdDbObjectIdArray& ids) {
    // Entities may overlap, so the ids are tried in turn until one is the first hit at its own
    // point.
    for (const KdDbObjectId id : ids) {
      const KdGePoint3d point = PointOn(*KdDbPtr<const KdDbEntity>(id));
      // The view is set before the pick because the double-click is played in this same view.
      kdedSetCurrentView({point, 10});
      if (const auto hit = kdedSSGet(point); !hit.empty() && hit.front() == id)
        return fmt::sprintf("@dblclick %f,%f\n", point.x, point.y);
    }
    // The failure is recorded without ending the test, and the caller's script then goes on
    // without a double-click.
    ADD_FAILURE() << "nothing to click on";
    return {};
  }

  // Cancel changes nothing. OK stores the text in the field of that record and redraws it, in one undo step.
  void ExpectEdits(const std::function<CSection()>& record, int field, const std::string& text) {
    // The record is fetched anew on each call because an edit changes it. The std::function cuts
    // the element down to its CSection part, which is enough for drawnIds.
    SCOPED_TRACE(text);
    const KdDbObjectIdArray drawn = record().drawnIds;
    const std::string edit = fmt::sprintf("@set %d %s\n", field, text), show = fmt::sprintf("@print %d\n", field);
    Play(DoubleClickOn(drawn) + edit + "@click 取消");
    // Unchanged ids show that cancelling did not even redraw the element.
    EXPECT_EQ(record().drawnIds, drawn);

    Play(DoubleClickOn(drawn) + edit + "@click 确定");
    EXPECT_FALSE(drawn.front().isValid());
    // The old entities are gone after OK, so the dialog is reopened through newly read ids to see
    // the stored text.
    EXPECT_EQ(Play(DoubleClickOn(record().drawnIds) + show + "@click 取消"), text + "\n");
    // One U must bring back the former ids. Storing and redrawing in two undo steps would leave
    // the edit half undone.
    Play("U");
    EXPECT_EQ(record().drawnIds, drawn);
  }

  void Show(const std::filesystem::path& file) {
    ShowDrawing(file);
    Play("");
  }

  // The pointers may be null before a panel is first shown. Two visible panels would give
  // "planprofile", which matches none of the expected texts.
  static std::string VisibleBars() {
    return std::string(g_pPlaneLineBar && g_pPlaneLineBar->isVisible() ? "plan" : "") +
           (g_pVerticalLineBar && g_pVerticalLineBar->isVisible() ? "profile" : "");
  }

  // The left line is derived from the right one, so the route has both, with a bend at point 1.
  static CPlaneRoute CurvedRoute() {
    CPlaneRoute route = RouteThrough({{0, 0}, {2000, 0}, {3000, 600}});
    route.CreateLeftLine({});
    return route;
  }
};

}  // namespace

TEST_F(Reactors, ADoubleClickOpensTheEditorOfEveryPlanElement) {
  CPlaneRoute route = CurvedRoute();
  // The elements stand at separate stakes along the route, which leaves each one a spot where it
  // can be hit.
  route.platforms = {ElementAt<CPlatform>(200, "甲站"), ElementAt<CPlatform>(1700, "乙站")};
  route.crossovers = {CrossoverAt(400)};
  route.stopLines = {SidingAlong(500, 650, Side::Right)};
  route.turnBackLines = {SidingAlong(700, 850, Side::Right, "ZF")};
  route.turnBackLines[0].type = LinePosition::TurnBackLine;
  route.bridges = {BridgeOver(950, 1100)};
  route.contacts = {ElementAt<CContact>(1250, "通道")};
  route.fieldChains = FieldChains({{1430, 1440}});
  route.leftFieldChains = FieldChains({{1550, 1555}});
  StartWith(route);
  {
    // The lock and the writer end with this block, before the route is stored and drawn a second
    // time.
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    CPlaneConfigSvr(OpenMode::Write)->separateFieldChains = true;  // so that the left line's are drawn
  }
  StartWith(route);

  ExpectEdits([] { return StoredRoute().platforms[1]; }, 107, "丙站");
  ExpectEdits([] { return StoredRoute().crossovers[0]; }, 108, "410");
  ExpectEdits([] { return StoredRoute().stopLines[0]; }, 108, "510");
  ExpectEdits([] { return StoredRoute().turnBackLines[0]; }, 108, "710");
  ExpectEdits([] { return StoredRoute().bridges[0]; }, 107, "新桥");
  ExpectEdits([] { return StoredRoute().contacts[0]; }, 117, "1260");
  ExpectEdits([] { return StoredRoute().fieldChains[0]; }, 122, "1450");
  ExpectEdits([] { return StoredRoute().leftFieldChains[0]; }, 122, "1560");
  ExpectEdits([] { return StoredRoute().left.nodes[1].chain; }, 124, "备注");
}

TEST_F(Reactors, ADoubleClickOpensTheEditorOfEveryProfileItem) {
  StartProfile(CurvedRoute());
  // One lambda serves records with different fields: endStake and elevation are set where the type
  // has them. An item at 500 that has an endStake ends at 700, short of the next one at 1000.
  const auto item = [](auto record, double stake) {
    record.stake = stake;
    record.name = "项";
    if constexpr (requires { record.endStake; }) record.endStake = stake + 200;
    if constexpr (requires { record.elevation; }) record.elevation = 65;
    return std::vector{record};
  };
  Profile()->pipes = item(CEPipe(), 200);
  Profile()->parallelPipes = item(CParallelEPipe(), 500);
  Profile()->pileFoundations = item(CStakeBase{.topElevation = 80, .bottomElevation = 60}, 1000);
  Profile()->constructionMethods = item(CConstructionMethod{.method = "盾构"}, 1300);
  Profile()->controlPoints = item(CControlPoint(), 1800);
  Profile()->roadsAndRivers = item(CRoadRiver(), 2200);
  // Two points are needed for a line, so one record is taken from each call.
  Profile()->groundPoints = {item(CGroundLine(), 0)[0], item(CGroundLine(), 3000)[0]};
  LayGrades({{0, 70}, {1500, 80, 5000}, {3000, 72}});
  Play("");

  ExpectEdits([] { return Profile()->pipes[0]; }, 177, "铸铁");
  ExpectEdits([] { return Profile()->parallelPipes[0]; }, 180, "电缆");
  ExpectEdits([] { return Profile()->pileFoundations[0]; }, 185, "82");
  ExpectEdits([] { return Profile()->constructionMethods[0]; }, 188, "明挖");
  ExpectEdits([] { return Profile()->controlPoints[0]; }, 124, "河底");
  ExpectEdits([] { return Profile()->roadsAndRivers[0]; }, 107, "长江");

  // A grade point opens no dialog in this script. The click selects its index in the panel.
  Play(DoubleClickOn({GradePoints()[1].circleId}));
  EXPECT_EQ(CVerticalLineDockBar::GetCurNodeIndex(), 1);
}

TEST_F(Reactors, ADoubleClickOnALineOfTheProfileOpensItsListAndCancelRestoresIt) {
  StartProfile(CurvedRoute());
  for (const double stake : {0, 1000, 3000}) {
    Profile()->groundPoints.push_back({{{.stake = stake}}, 90});
    Profile()->upperLimits.push_back({{{.stake = stake}}, 5});
    Profile()->lowerLimits.push_back({{{.stake = stake}}, -3});
  }
  LayGrades({{0, 70}, {3000, 72}});
  const auto counts = [] {
    const CVerticalDataSvr profile(OpenMode::Read);
    return std::array{profile->groundPoints.size(), profile->upperLimits.size(), profile->lowerLimits.size()};
  };

  // The counts stand in the same order as the id lists in the loop, so line picks the matching
  // count. It moves on after OK: cancel leaves three points, OK leaves two, and then the next list
  // follows.
  auto expected = counts();
  int line = 0;
  for (const auto ids : {&CVerticalData::groundLineIds, &CVerticalData::upperLimitIds, &CVerticalData::lowerLimitIds}) {
    for (const std::string button : {"取消", "确定"}) {
      const KdDbObjectIdArray drawn = (*Profile()).*ids;
      Play(DoubleClickOn(drawn) + "@row 113 1\n@click 删除\n@click 是\n@click " + button);
      if (button == "确定") --expected[line++];
      EXPECT_EQ(counts(), expected);
      EXPECT_EQ(drawn.front().isValid(), button == "取消");
    }
  }
  Show(PlanFile());
  // The ground point deleted in the profile is gone from the plan's route as well.
  EXPECT_EQ(StoredRoute().rightGroundPoints.size(), 2u);
}

TEST_F(Reactors, ADoubleClickSelectsPointsAndYardLinksInTheirPanels) {
  StartWith(RouteThrough({{0, 900}, {100, 900}}));
  StartWith(CurvedRoute(), 1);
  // The panel starts from its default selection, so the click has to bring up the other route, its
  // left line and the point.
  UpdatePlaneLineBar({});
  Play(DoubleClickOn({StoredRoute(1).left.nodes[1].circleId}));
  EXPECT_EQ(Shown("102.100") + Shown("102.102") + Shown("102.107"), "方案线1左线JD1");
  // At 0 the built-in double-click editing stays off while the panel handles the point. A click on
  // empty ground leaves the value alone, and one on a straight sets it back to 1.
  EXPECT_EQ(kdedGetVar("dblclkedit"), 0);
  Play("@dblclick 5000,5000");
  EXPECT_EQ(kdedGetVar("dblclkedit"), 0);
  Play(DoubleClickOn(StoredRoute().right.straightIds));
  EXPECT_EQ(kdedGetVar("dblclkedit"), 1);

  kdedSetCurrentView({{150, -500}, 100});
  Play("AddYardLine\n0,-500\n300,-500\nAddYardLine\n0,-490\n300,-490\nYardCrossover\n50,-500\n200,-490");
  // With the panel dropped, the double-click itself has to create it.
  g_pYardLinkBar.reset();
  UpdatePlaneLineBar({}, BarVisibility::Show);
  const KdDbObjectIdArray link = CPlaneDataSvr(OpenMode::Read)->yardLinks.at(0).drawnIds;
  Play(DoubleClickOn(link));
  EXPECT_TRUE(g_pYardLinkBar && g_pYardLinkBar->isVisible());
  // The yard panel takes the place of the plan panel that was shown just before.
  EXPECT_EQ(VisibleBars(), "");

  Play("SAVEAS\n@file yard.dxf\nCreateVerticalRightLine");
  EXPECT_FALSE(g_pYardLinkBar->isVisible()) << "a profile has no yard";
  Show(folder_ / "yard.dxf");
  EXPECT_TRUE(g_pYardLinkBar->isVisible());
}

TEST_F(Reactors, EachDrawingBringsBackItsPanelAsTheUserLeftIt) {
  EXPECT_EQ(VisibleBars(), "plan");
  StartProfile(CurvedRoute());
  EXPECT_EQ(VisibleBars(), "profile");
  Play("OpenVerticalLeftLine");
  EXPECT_EQ(VisibleBars(), "profile");
  Show(PlanFile());
  EXPECT_EQ(VisibleBars(), "plan");

  KdDbDatabase sheet;
  // This entry makes the drawing neither a plan nor a profile.
  AddDataEntry("FrameCut", std::make_unique<CFrameData>(), &sheet);
  ASSERT_TRUE(kddbSaveDrawing(sheet, folder_ / "sheet.dxf"));
  // The profile comes first so that its panel is visible and has to be hidden when the sheet is
  // shown.
  Show(ProfileFile());
  Show(folder_ / "sheet.dxf");
  EXPECT_EQ(VisibleBars(), "");
  Show(PlanFile());
  Show(ProfileFile());
  EXPECT_EQ(VisibleBars(), "profile");

  // Hiding the panel in one profile holds after a visit to the plan and in the left profile too,
  // although the panel was visible when that one was last shown.
  g_pVerticalLineBar->setVisible(false);
  Show(PlanFile());
  Show(ProfileFile(Side::Left));
  EXPECT_EQ(VisibleBars(), "");
}
