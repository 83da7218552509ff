/*
 * Draws centre lines and checks the pieces, the numbering, the curve data and the placing of the
 * labels. The first three tests update a whole route and then read entities, ids and printed
 * messages; the last draws single lines, whose position value alone tells on which side the other
 * track lies.
 */
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;
using CentreLine = PlanTest;

TEST_F(CentreLine, IsDrawnWithoutGapsAsTheLineOnWhichChainageIsMeasured) {
  CPlaneRoute route =
      RouteThrough({{0, 0}, {800, 0, 450, 60, 40.5}, {1400, 600, 0}, {1500, 1200, 300, 0, 0}, {2400, 1300}});
  route.UpdateRoute();

  double length = 0;
  for (const KdDbCurve* piece : EntitiesOn<KdDbCurve>("主线_右线")) {
    const KdGeCurve shape = piece->geometry();
    length += shape.length();
    for (const double part : {0.0, 0.5, 1.0})
      EXPECT_TRUE(route.IsPosOnLines(*shape.pointAtDist(part * shape.length())));
  }
  // A gap or a doubled piece would change this sum, while the loop above catches a piece that lies
  // beside the line.
  EXPECT_NEAR(length, route.GetRightLength(), 1e-6);
  EXPECT_EQ(route.right.spiralIds.size(), 2);
  // The corner without a radius still separates two straights, so straight 2 runs from node 2 to
  // node 3. It has no arc, which makes circle 1 the one at node 3.
  EXPECT_THAT(*route.right.FindNodesBySegment(route.right.straightIds.at(2)), testing::FieldsAre(2, 3));
  EXPECT_EQ(route.right.FindNodeByEntity(route.right.circleIds.at(1)), 3);
  EXPECT_EQ(Printed(), "");
}

TEST_F(CentreLine, NumbersCurvesAndCornersButNotForksAndWarnsOfASmallRadius) {
  CPlaneRoute route = RouteThrough({{0, 0}, {500, 0}, {1000, 0, 0}, {1500, 500}, {2000, 1010}, {2000, 2000}});
  route.right.firstNodeNumber = 7;
  route.UpdateRoute();

  // The point at (500, 0) has no deflection and takes no number. The corner at (1000, 0) is JD7
  // but has no curve data. JD8 turns by just 0.57°, and the message names it by the same number.
  EXPECT_THAT(TextsOn("交点名称"), ElementsAre("JD7", "JD8", "JD9"));
  EXPECT_THAT(TextsOn("交点标注"), ElementsAre(StartsWith("JD8\nαz"), StartsWith("JD9\nαz")));
  EXPECT_EQ(Printed(), "\n请检查交点8的半径是否过小！");
}

TEST_F(CentreLine, ListsTheDataOfACurveAsTheSettingsAsk) {
  CPlaneRoute route = RouteThrough({{0, 100}, {800, 100, 300, 0, 0}, {800, -900}}, {{0, 105}, {805, 105}});
  route.UpdateRoute();
  // T is 300 tan 45° and L is 300 π / 2 = 471.239. X is the north and Y the east.
  EXPECT_THAT(TextsOn("交点标注"), ElementsAre("右JD1\nαy-90°0′0.0″\nR-300\nl1-0\nT1-300.000\nl2-0\nT2-300.000\n"
                                               "L-471.239\nX-100.0000\nY-800.0000"));

  Settings()->labelCurveCoordinates = false;
  Settings()->curveDecimals = 1;
  route.UpdateRoute();
  EXPECT_THAT(TextsOn("交点标注"), ElementsAre(testing::EndsWith("T2-300.0\nL-471.2")));
}

TEST_F(CentreLine, PutsTheLabelsOfACurveOnTheSideAwayFromTheOtherLine) {
  Settings()->scale = "1:2000";
  // The line runs east over a crest, turning right, or through a trough; the arc passes 75 m from the point.
  const struct {
    LinePosition position;
    // The edge is 70 m from the point, or 75 + 70 = 145 m where the arc lies on the label's side.
    double endsY, nameY, nearEdgeY;
  } cases[] = {
      {LinePosition::WholeRoute, -600, 10, 70}, {LinePosition::WholeRoute, 600, -10, -70},
      {LinePosition::Left, -600, 10, 70},       {LinePosition::Left, 600, 10, 145},
      {LinePosition::Right, -600, -10, -145},   {LinePosition::Right, 600, -10, -70},
  };
  for (const auto& [position, endsY, nameY, nearEdgeY] : cases) {
    SCOPED_TRACE(testing::Message() << "line " << static_cast<int>(position) << ", ends at " << endsY);
    CPlaneLine line = LineThrough({{-800, endsY}, {0, 0, 300, 0, 0}, {800, endsY}});
    line.position = position;
    line.CalcAndDraw(*Settings());

    EXPECT_THAT(FindText("交点名称", "JD1")->alignmentPoint, IsAt(0, nameY));
    const KdDbMText& data = *EntitiesOn<KdDbMText>("交点标注").at(0);
    EXPECT_NEAR(std::cos(data.rotation), 1, 1e-9) << "it reads in the direction of travel";
    EXPECT_THAT(data.extents().center(), testing::Field(&KdGePoint3d::x, testing::DoubleNear(0, 1e-6)));
    EXPECT_NEAR(nearEdgeY > 0 ? data.extents().minY : data.extents().maxY, nearEdgeY, 2);
    line.ClearEntities();
  }
}

}  // namespace
