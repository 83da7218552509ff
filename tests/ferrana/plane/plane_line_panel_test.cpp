/*
 * Drives the docked panel of the current line through its fields, by script and by real key
 * events, and checks what it selects, shows, refuses and sends. An edited field reaches the route
 * through the EditPlaneLine command, so the tests read the transcript to see whether that command
 * ran, and how often. Tests that need the focus process pending events first, as a window takes it
 * only once it is active. Each test starts from the three-point route of SetUp, whose middle point
 * has a radius of 500.
 */
#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QWidget>

#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/editor/output.h"
#include "korvo/ui/main_window.h"
#include "tests/ferrana/support/ferrana_test.h"

using testing::HasSubstr;

namespace {

class PlaneLinePanel : public FerranaTest {
 protected:
  void SetUp() override {
    FerranaTest::SetUp();
    StartWith(RouteThrough({{0, 0}, {800, 0, 500}, {1400, 600}}));
  }

  // Takes the bare id of a control inside the panel, 109 where a script writes 102.109. The bar
  // has to exist, for the pointer is followed without a check.
  static QWidget* Field(int id) { return g_pPlaneLineBar->panel.control(id).widget(); }
};

}  // namespace

TEST_F(PlaneLinePanel, SelectsTheNearestThatTheDrawingHas) {
  StartWith(RouteThrough({{0, 50}, {700, 90}}), 1);
  // Route 5 and point 99 do not exist, so the nearest are taken: route 1 and its end point. The
  // left line has no points but stays selected, and the fields show those of the right line.
  UpdatePlaneLineBar({5, PanelLineIndex::Left, 99});
  EXPECT_EQ(Shown("102.100") + Shown("102.102") + Shown("102.107"), "方案线1左线终点");
  EXPECT_EQ(Shown("102.112") + " " + Shown("102.113"), "90.0000 700.0000") << "the right line stands in for the left";

  Play("@set 102.100 主线");
  EXPECT_EQ(Shown("102.102") + Shown("102.107"), "右线起点");

  // A new drawing has no route, which the panel reports as index -1 and an empty line name.
  Play("NEW");
  EXPECT_EQ(CPlaneLineDockBar::GetCurRouteIndex(), -1);
  EXPECT_EQ(CPlaneLineDockBar::GetCurLineName(), "");
}

TEST_F(PlaneLinePanel, TheStartPointHasAChainageAndTheOthersACurve) {
  EXPECT_TRUE(Field(108)->isEnabled() && !Field(109)->isEnabled());
  // Field 108 is set first because it is enabled at the start point alone. Numbering from 7
  // changes the label in the drawing to JD7, while the panel's list still answers to JD1.
  Play("@set 102.108 1250.5\n@set 102.104 3号线\n@set 102.115 AK\n@set 102.105 7\n@set 102.107 JD1");
  EXPECT_TRUE(!Field(108)->isEnabled() && Field(109)->isEnabled());
  Play("@set 102.109 350.9\n@set 102.112 -25");

  const CPlaneLine line = StoredRoute().right;
  EXPECT_EQ(std::tie(line.startStake, line.name, line.stakePrefix), std::tuple(1250.5, "3号线", "AK"));
  // The radius is a whole number, so the typed 350.9 is cut to 350 and not rounded to 351.
  EXPECT_EQ(std::tie(line.nodes[0].radius, line.nodes[1].radius), std::tuple(0, 350));
  EXPECT_THAT(line.nodes[1].position, IsAt(800, -25));
  EXPECT_THAT(TextsOn("交点名称"), testing::ElementsAre("JD7"));
}

TEST_F(PlaneLinePanel, RefusesWhatCannotBeMeantAndShowsTheStoredValueAgain) {
  Play("@set 102.107 JD1");
  const struct {
    std::string id, typed, complaint;
  } cases[] = {{"102.109", "3e9", "圆半径"},
               {"102.109", "-1", "圆半径"},
               {"102.110", "1e7", "缓和曲线长度"},
               {"102.111", "-5", "缓和曲线长度"},
               {"102.113", "1e300", "坐标"}};
  for (const auto& [id, typed, complaint] : cases) {
    const std::string stored = Shown(id);
    EXPECT_THAT(Play("@set " + id + " " + typed), HasSubstr(complaint + "必须在"));
    EXPECT_EQ(Shown(id), stored);
  }
  // A value that is not a number is refused as well; the click closes the message, and the field
  // shows the stored 500 again.
  Play("@set 102.109 nan\n@click 确定");
  EXPECT_EQ(Shown("102.109"), "500");
}

// A point moved by the mouse lies at a coordinate of many digits; the panel rounds it as the drawing's labels do.
TEST_F(PlaneLinePanel, ShowsTheDecimalsOfTheLabelsAndKeepsTheValuesWhole) {
  StartWith(RouteThrough({{0, 0}, {3193.100976162944, 412.0000499, 500, 60.26, 40}, {4000, 600}}));
  {
    // The block ends the write access to the settings before the next script runs.
    const CPlaneConfigSvr config(OpenMode::Write);
    config->coordinateDecimals = 2;
    config->curveDecimals = 1;
  }
  Play("@set 102.107 JD1");
  EXPECT_EQ(Shown("102.113") + " " + Shown("102.112") + " " + Shown("102.109") + " " + Shown("102.110") + " " +
                Shown("102.111"),
            "3193.10 412.00 500 60.3 40.0");

  // Leaving every field as it is shown, and then typing into one, changes only that one; l2 follows l1.
  Play("@set 102.104 XX线路\n@set 102.110 60.25\n@set 102.112 412");
  const CPlaneNode node = StoredRoute().right.nodes[1];
  EXPECT_EQ(node.position.x, 3193.100976162944);
  EXPECT_EQ(std::tuple(node.position.y, node.l1, node.l2), std::tuple(412, 60.25, 60.25));
  // The typed field keeps the text as typed. The 60.25 carried over to l2 is exact in binary, so
  // rounding it to one decimal goes to the even digit and shows 60.2.
  EXPECT_EQ(Shown("102.112") + " " + Shown("102.111"), "412 60.2");
}

TEST_F(PlaneLinePanel, LeavingAFieldUnchangedIsNoUndoStep) {
  // The radius is the one real change here, as the other two fields get what they already hold. If
  // they made undo steps, this single UNDO would take back one of those and leave 450.
  Play("@set 102.107 JD1\n@set 102.109 450\n@set 102.111 40\n@set 102.104 XX线路\nUNDO");
  EXPECT_EQ(Shown("102.109"), "500");
}

TEST_F(PlaneLinePanel, AChangeMadeWhileACommandWaitsIsKept) {
  // Both edits arrive while AddPlaneNode waits for a point. The point typed afterwards must still
  // be appended, which makes the fourth node.
  Play("AddPlaneNode\n@set 102.107 JD1\n@set 102.109 450\n@set 102.107 终点\n@set 102.110 60\n2400,600");
  const auto nodes = StoredRoute().right.nodes;
  ASSERT_EQ(nodes.size(), 4) << "the command goes on";
  EXPECT_EQ(std::tie(nodes[1].radius, nodes[2].l2), std::tuple(450, 60));

  EXPECT_THAT(Play("InsertPlaneNode\n@set 102.107 JD1\n@set 102.109 450\n400,-50"), Not(HasSubstr("*取消*")));
  // Here the transcript does report a cancelled command, and the prefix set in the meantime has to
  // survive it.
  EXPECT_THAT(Play("InsertPlaneNode\n@set 102.115 AK\nInsertPlaneNode\n2000,700"), HasSubstr("*取消*"));
  EXPECT_EQ(StoredRoute().right.stakePrefix, "AK");
}

TEST_F(PlaneLinePanel, TheUndoKeyReachesTheDrawingFromAnUntouchedField) {
  Play("@set 102.107 JD1\n@set 102.109 450");
  Field(112)->setFocus();
  QTest::keySequence(Field(112), QKeySequence("Ctrl+Z"));
  // The key press merely queues the undo; playing a line lets it run and returns what was printed.
  EXPECT_THAT(Play("@esc"), HasSubstr("UNDO"));
  EXPECT_EQ(Shown("102.109"), "500");
}

TEST_F(PlaneLinePanel, EnterTakesTheFieldOnceAndMovesToTheNext) {
  Play("@set 102.107 JD1");
  QApplication::processEvents();
  Field(109)->setFocus();
  // Selects the shown 500 so that the typed digits replace it instead of being added to it.
  QTest::keyClick(Field(109), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Field(109), "450");
  KdEdTranscript transcript;
  QTest::keyClick(Field(109), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Field(110));
  Play("# the command runs");
  const std::string said = transcript.take();
  // Return finishes the field and also moves the focus away, and either could send the value. The
  // second search therefore starts behind the first match and must find nothing.
  const std::size_t sent = said.find("EditPlaneLine");
  EXPECT_NE(sent, said.npos);
  EXPECT_EQ(said.find("EditPlaneLine", sent + 1), said.npos) << said;
  EXPECT_EQ(StoredRoute().right.nodes[1].radius, 450);
}

TEST_F(PlaneLinePanel, ARefreshKeepsTheFocusAndSendsNothing) {
  UpdatePlaneLineBar({.node = 1});
  QApplication::processEvents();  // the window becomes active
  Field(109)->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Field(109));
  KdEdTranscript transcript;
  UpdatePlaneLineBar({.node = 2});
  EXPECT_EQ(QApplication::focusWidget(), Field(109));
  // Disabling a field that has the focus makes Qt take the focus away, which for a line edit can
  // look like finished typing. No edit may be sent for that.
  UpdatePlaneLineBar({.node = 0});  // disables the field
  EXPECT_EQ(Shown("102.107"), "起点");
  EXPECT_THAT(transcript.take(), Not(HasSubstr("EditPlaneLine")));
}

TEST_F(PlaneLinePanel, FindsTheCurrentPoint) {
  Play("@set 102.107 终点\n@click 102.101");
  ASSERT_TRUE(Drawing().view);
  EXPECT_THAT(Drawing().view->center, IsAt(1400, 600));
  EXPECT_NEAR(Drawing().view->height, 200, 100);
}

TEST_F(PlaneLinePanel, AHiddenBarStaysHiddenAndIsNotCreatedToBeHidden) {
  UpdatePlaneLineBar({}, BarVisibility::Hide);
  // The hidden bar still follows the route: its current point becomes the appended one, index 3.
  Play("AddPlaneNode\n2400,600\n@esc");
  EXPECT_FALSE(g_pPlaneLineBar->isVisible());
  EXPECT_EQ(CPlaneLineDockBar::GetCurNodeIndex(), 3);

  g_pPlaneLineBar.reset();
  UpdatePlaneLineBar({}, BarVisibility::Hide);
  EXPECT_FALSE(g_pPlaneLineBar);
}

// Moved by the user to an edge where another bar keeps the room narrow, and docked back by the next drawing.
TEST_F(PlaneLinePanel, ComesBackFromTheOtherEdgeAsWideAsItWasThere) {
  auto& window = *kduiMainWindow();
  auto* bar = g_pPlaneLineBar->widget();
  // One round is not enough, because laying out docks posts further events.
  const auto settle = [] {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  };
  settle();
  const int wide = bar->width();
  ASSERT_GE(wide, g_pPlaneLineBar->panel.widget()->minimumSizeHint().width());

  QDockWidget narrow("窄", &window);
  narrow.setWidget(new QWidget);
  window.addDockWidget(Qt::LeftDockWidgetArea, &narrow);
  // Both docks share the left area, so the width given to the narrow one is forced on the bar too.
  window.resizeDocks({&narrow}, {wide / 2}, Qt::Horizontal);
  window.addDockWidget(Qt::LeftDockWidgetArea, static_cast<QDockWidget*>(bar));
  settle();
  // Unless the bar really became narrower, the width compared at the end would prove nothing.
  ASSERT_LT(bar->width(), wide);

  Play("NEW");
  settle();
  EXPECT_EQ(window.dockWidgetArea(static_cast<QDockWidget*>(bar)), Qt::RightDockWidgetArea);
  EXPECT_EQ(bar->width(), wide);
  // The narrow dock is a local object, so it is taken out of the window's layout before it is
  // destroyed.
  window.removeDockWidget(&narrow);
}
