/*
 * Plays the commands that append, insert, move and delete the points of a line, as a user would
 * type them, and then checks the stored route, the drawn entities and the panel's fields. A script
 * is one string in which a line is a command, an answer to its prompt, or an @ step such as
 * setting a panel field. StartWith puts a route into the drawing first, and its second argument is
 * the index of that route.
 */
#include "ferrana/plane/panel/plane_line_bar.h"
#include "tests/ferrana/support/ferrana_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using NodeCommands = FerranaTest;

namespace {

std::tuple<int, double, double> CurveOf(const CPlaneNode& node) { return {node.radius, node.l1, node.l2}; }

}  // namespace

// The order along the line decides the names: the fork at 500 is nodes[1], the inserted point at
// 1000 is nodes[2] and becomes JD1, and the appended one at 1500 moves on to JD2. An appended
// point takes 650 and 55 from the settings, a fork keeps radius 0, and an inserted point has 300,
// 40 and 40 instead. The typed height 7 is dropped.
TEST_F(NodeCommands, AppendedPointsTakeTheSettingsAndInsertedOnesDoNot) {
  StartWith(RouteThrough({{0, 0}}));
  CPlaneConfigSvr(OpenMode::Write)->defaultRadius = 650;
  CPlaneConfigSvr(OpenMode::Write)->defaultTransitionLength = 55;
  Play(R"(AddPlaneFork
          500,0
          AddPlaneNode
          1500,0,7
          2500,900
          @esc
          InsertPlaneNode
          1000,-100
          InsertPlaneFork
          2000,500)");

  const CPlaneLine line = StoredRoute().right;
  ASSERT_THAT(line.NodeNames(), ElementsAre("起点", "CD1", "JD1", "JD2", "CD2", "终点"));
  EXPECT_EQ(CurveOf(line.nodes[1]), std::tuple(0, 55, 55));
  EXPECT_EQ(CurveOf(line.nodes[2]), std::tuple(300, 40, 40));
  EXPECT_EQ(CurveOf(line.nodes[3]), std::tuple(650, 55, 55));
  EXPECT_EQ(line.nodes[3].position, (KdGePoint3d{1500, 0, 0}));
  EXPECT_THAT(TextsOn("交点名称"), ElementsAre("JD1", "JD2"));
}

TEST_F(NodeCommands, AppendingToTheLeftLineBeginsIt) {
  StartWith(RouteThrough({{0, 0}, {800, 0}}));
  Play("@set 102.102 左线\nAddPlaneNode\n0,5\n800,5\n@esc");
  EXPECT_EQ(StoredRoute().right.nodes.size(), 2u);
  EXPECT_EQ(EntitiesOn<KdDbLine>("主线_左线").size(), 1u);
  // The panel has moved to the new end point, whose field 112 shows the drawing's y, here 5.
  EXPECT_EQ(Shown("102.107") + Shown("102.112"), "终点5.0000");
}

TEST_F(NodeCommands, DeletingTakesThePointOfTheEarlierRoute) {
  StartWith(RouteThrough({{0, 900}, {800, 0}}), 1);
  StartWith(RouteThrough({{0, 0}, {800, 0}, {1400, 600}}), 0);
  // No point lies near 400,0, so the first deletion changes nothing. Near 800.5,0.5 both routes
  // have a point, and the one of route 0 goes although route 1 was laid out first. The panel stays
  // on the end point, now nodes[1].
  Play("@set 102.107 终点\nDelPlaneNode\n400,0\nDelPlaneNode\n800.5,0.5");
  EXPECT_THAT(StoredRoute(0).right.NodeNames(), ElementsAre("起点", "终点"));
  EXPECT_EQ(StoredRoute(1).right.nodes.size(), 2u);
  EXPECT_TRUE(EntitiesOn("交点名称").empty());
  EXPECT_EQ(Shown("102.113"), "1400.0000");
}

TEST_F(NodeCommands, MovingNeedsASecondPoint) {
  StartWith(RouteThrough({{0, 0}, {800, 0}}));
  Play("MovePlaneNode\n0,0\n@esc");
  EXPECT_THAT(StoredRoute().right.nodes[0].position, IsAt(0, 0));
  Play("MovePlaneNode\n0,0\n-20,30");
  EXPECT_THAT(StoredRoute().right.centreLine.startPoint(), IsAt(-20, 30));
  EXPECT_EQ(Shown("102.112"), "30.0000");
}

TEST_F(NodeCommands, AnAbsurdPointIsAskedForAgain) {
  EXPECT_THAT(Play("AddPlaneNode\n5e8,0\n10,20\n@esc"), HasSubstr("坐标必须在"));
  EXPECT_THAT(StoredRoute().right.nodes, ElementsAre(testing::Field(&CPlaneNode::position, IsAt(10, 20))));
}

TEST_F(NodeCommands, AnAbsurdDefaultCurveIsNotAppended) {
  StartWith(RouteThrough({{0, 0}}));
  // The length is written straight into the settings, past the dialog's checks, so the append
  // itself has to refuse it.
  CPlaneConfigSvr(OpenMode::Write)->defaultTransitionLength = 4e7;
  Play("AddPlaneNode\n500,0\n@esc");
  EXPECT_EQ(StoredRoute().right.nodes.size(), 1);
}

TEST_F(NodeCommands, WithoutARouteNothingIsInserted) {
  g_pPlaneLineBar.reset();
  EXPECT_THAT(Play("InsertPlaneNode"), HasSubstr("必须先存在交点才能插入交点"));
  // None of these may prompt without a route, since a prompt would swallow the next line of the
  // script as its answer.
  EXPECT_THAT(Play("InsertPlaneFork\nEditPlaneLine\nFindPlaneNode"), Not(HasSubstr("请")));
}

TEST_F(NodeCommands, ADesignerLaysOutEditsUndoesSavesAndGoesOn) {
  const auto arcRadius = [] { return EntitiesOn<KdDbArc>("主线_右线").at(0)->radius; };
  Play(R"(AddPlaneNode
          0,0
          800,0
          1400,600
          @esc
          @set 102.107 JD1
          @set 102.109 450
          @set 102.110 60
          @set 102.111 45)");
  EXPECT_EQ(arcRadius(), 450);
  EXPECT_THAT(TextsOn("交点标注"), ElementsAre(AllOf(HasSubstr("R-450\nl1-60"), HasSubstr("l2-45"))));
  EXPECT_FALSE(TextsOn("线路里程").empty());

  Play("UNDO");
  // UNDO takes back the 45 alone. The second length is then 60 and not the 40 of a new point,
  // because setting 110 had carried its value over to 111.
  EXPECT_EQ(CurveOf(StoredRoute().right.nodes.at(1)), std::tuple(450, 60, 60));
  EXPECT_EQ(Shown("102.107") + " " + Shown("102.111"), "JD1 60.000");
  const std::size_t entities = EntityCount();

  // Going to 460 and back to 450 makes two real changes, so the reopened route is redrawn. An
  // equal entity count then shows that the entities read from the file were replaced and not drawn
  // a second time.
  Play("SAVEAS\n@file line.dxf\nCLOSE\nOPEN\n@file line.dxf\n@set 102.107 JD1\n@set 102.109 460\n@set 102.109 450");
  EXPECT_EQ(arcRadius(), 450);
  EXPECT_EQ(EntityCount(), entities);

  Play("AddPlaneNode\n2400,600\n@esc");
  EXPECT_THAT(TextsOn("交点名称"), ElementsAre("JD1", "JD2"));
}
