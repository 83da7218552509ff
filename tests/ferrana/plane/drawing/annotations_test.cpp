/*
 * Draws routes and reads the spacing labels, azimuths and coordinate grid back from their layers.
 * Most tests go through PlacesOn, which switches the azimuths on, updates the route and returns
 * the text positions in drawing order; the grid tests set showGrid, update the route themselves
 * and read it through Crosses. Expected places follow from distances along the straights plus an
 * offset that depends on the drawing scale.
 */
#include "tests/ferrana/support/plan_test.h"

namespace {

using Annotations = PlanTest;
using Strings = std::vector<std::string>;
using testing::ElementsAre;

// Updates the route with its azimuths on, and gives the places of the texts on a layer.
std::vector<KdGePoint3d> PlacesOn(std::string_view layer, CPlaneRoute& route) {
  route.showAzimuths = true;
  route.UpdateRoute();
  std::vector<KdGePoint3d> places;
  for (const KdDbText* text : EntitiesOn<KdDbText>(layer)) places.push_back(text->alignmentPoint);
  return places;
}

// As north and east, from the horizontal bars.
std::vector<std::pair<double, double>> Crosses() {
  std::vector<std::pair<double, double>> crosses;
  for (const KdDbLine* bar : EntitiesOn<KdDbLine>("全线坐标网"))
    if (bar->start.y == bar->end.y) crosses.emplace_back(bar->start.y, kdgeMidPoint(bar->start, bar->end).x);
  return crosses;
}

TEST_F(Annotations, ASpacingLabelHasLeadersOutsideBothLinesAndGrowsWithTheScale) {
  Settings()->scale = "1:2000";
  CPlaneRoute route = StraightDoubleRoute(100, 4.256);
  EXPECT_THAT(PlacesOn("线路间距", route), ElementsAre(IsAt(45, -5)));
  EXPECT_EQ(TextsOn("线路间距"), Strings{"4.26m"});

  std::vector<KdGePoint3d> ends;
  for (const KdDbLine* line : EntitiesOn<KdDbLine>("线路间距")) ends.push_back(line->end);
  // From the right line at y = 0 the leader runs 36 m out, and from the left one at 4.256 it runs
  // 18 m, to 22.256. The other two are barbs of √(2.6302² + 5.3928²) = 6 m. The text is 5 m off
  // the leader here, against 2.5 m at the default scale.
  EXPECT_THAT(ends, ElementsAre(IsAt(50, -36), IsAt(52.6302, -5.3928), IsAt(50, 22.256), IsAt(47.3698, 9.6488)));
}

TEST_F(Annotations, LongStraightsAreLabelledNearBothEnds) {
  const struct {
    const char* layer;
    double length;
    // Spacing labels stand 35 m from each end once the straight is longer than 100 m: 35 - 2.5 =
    // 32.5 and 100.5 - 35 - 2.5 = 63. Azimuths stand in the middle up to 500 m, and beyond that
    // 150 m from each end.
    std::vector<double> at;
  } cases[] = {{"线路间距", 100.5, {32.5, 63}}, {"全线方位角", 500, {250}}, {"全线方位角", 501, {150, 351}}};
  for (const auto& [layer, length, at] : cases) {
    CPlaneRoute route = StraightDoubleRoute(length, 5);
    std::vector<double> found;
    for (const KdGePoint3d& place : PlacesOn(layer, route)) found.push_back(place.x);
    EXPECT_THAT(found, testing::Pointwise(testing::DoubleNear(1e-6), at)) << layer << length;
    // Without this the next case would find the texts of this route too.
    route.RemoveAll();
  }
}

TEST_F(Annotations, NoSpacingOppositeACurveAndNothingOnSingleTrack) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1000, 0}}, {{0, 5}, {900, 5, 1000}, {1500, 205}});
  // The far label would stand at 965, where the left line is already in its curve, so the near one
  // alone remains.
  EXPECT_THAT(PlacesOn("线路间距", route), ElementsAre(IsAt(32.5, -2.5)));

  route.DeleteLine(PanelLineIndex::Left);
  EXPECT_TRUE(PlacesOn("线路间距", route).empty());
  EXPECT_TRUE(EntitiesOn("全线方位角").empty());
}

TEST_F(Annotations, ParallelStraightsShareAnAzimuthAlsoAtSurveyCoordinates) {
  constexpr double kEast = 38500000, kNorth = 3400000;
  CPlaneRoute route = RouteThrough(
      {{kEast, kNorth}, {kEast - 1e-5, kNorth + 400}, {kEast - 300, kNorth + 800}, {kEast - 700, kNorth + 800}});
  route.CreateLeftLine({});
  EXPECT_NEAR(PlacesOn("全线方位角", route).at(0).x, kEast - 2.5, 1e-4);
  // The first straight bears 0.005″ west of north, which must read 0°0′0″ and not 360°. Three
  // texts for six straights show that each pair shares one.
  EXPECT_EQ(TextsOn("全线方位角"), (Strings{"Aj-0°0′0″", "Aj-323°7′48″", "Aj-270°0′0″"}));
}

TEST_F(Annotations, DivergingAndUnfacedLeftStraightsHaveTheirOwnAzimuths) {
  CPlaneRoute route = RouteThrough({{0, 0}, {400, 0}}, {{0, 10}, {400, 310, 0}, {400, 910}});
  // The left line's own texts stand 2.5 m to its right at mid-length, as (200, 160) + (1.5, -2).
  // The last straight has a single text although it is 600 m long.
  EXPECT_THAT(PlacesOn("全线方位角", route), ElementsAre(IsAt(200, 2.5), IsAt(201.5, 158), IsAt(402.5, 610)));
  EXPECT_EQ(TextsOn("全线方位角"), (Strings{"Aj-90°0′0″", "Aj-53°7′48″", "Aj-0°0′0″"}));
}

TEST_F(Annotations, TheGridHasItsBoundsItsReachAndItsTexts) {
  CPlaneRoute route = RouteThrough({{1234.9, 0}, {1789.2, 0}});
  route.showGrid = true;
  route.UpdateRoute();
  const auto crosses = Crosses();
  EXPECT_EQ(crosses.front(), std::pair(-500.0, 1300.0));
  // The grid starts at the first multiple of 100 from the minimum less 500, and stops before the
  // last multiple within the maximum plus 500: 2289.2 gives 2200, so 2100 is the last east. Within
  // these bounds a cross must lie within 500 m of the line.
  EXPECT_EQ(crosses.back(), std::pair(400.0, 2000.0));
  EXPECT_EQ(std::ranges::max(crosses, {}, [](auto cross) { return cross.second; }).second, 2100);

  const auto texts = EntitiesOn<KdDbText>("全线坐标网");
  EXPECT_EQ(texts.at(0)->text + texts.at(1)->text, "N-500E1300");
  EXPECT_THAT(texts[0]->alignmentPoint, IsAt(1306.25, -500));
  EXPECT_THAT(texts[1]->alignmentPoint, IsAt(1300, -493.75));

  // A minimum of -499.99 moves the first row from -500 to -400.
  for (CPlaneNode& node : route.right.nodes) node.position.y = 0.01;
  route.UpdateRoute();
  EXPECT_EQ(Crosses().front().first, -400);
}

TEST_F(Annotations, WalkingTheLinesFindsWhatSearchingTheWholeBoxFinds) {
  CPlaneRoute route = RouteThrough({{-2150, -1730}, {330, -90, 800}, {-410, 2270}}, {{1875, -1655}, {2490, 1120}});
  route.showGrid = true;
  route.UpdateRoute();

  std::vector<std::pair<double, double>> expected;
  for (double north = -2200; north < 2700; north += 100)
    for (double east = -2600; east < 2900; east += 100) {
      const KdGePoint3d point{east, north};
      const auto near = [&](const CPlaneLine& line) {
        return line.centreLine.closestPointTo(point)->distanceTo(point) <= 500;
      };
      if (near(route.right) || near(route.left)) expected.emplace_back(north, east);
    }
  // Compares the order as well, by north and then east, and fails if a cross near both lines is
  // drawn twice.
  EXPECT_EQ(Crosses(), expected);
}

TEST_F(Annotations, NoGridAlongAnEmptyOrAbsurdLine) {
  // No points, a single point, coordinates too far out, a NaN, for which comparisons with a limit
  // are false, and a line too long.
  const std::vector<NodeAt> lines[] = {
      {}, {{5, 5}}, {{1e12, 0}, {1e12, 900}}, {{NAN, 0}, {0, 0}}, {{0, 0}, {4e7, 3e6}}};
  for (const auto& points : lines) {
    CPlaneRoute route = RouteThrough(points);
    route.showGrid = true;
    route.UpdateRoute();
    EXPECT_TRUE(route.gridIds.empty());
  }
  EXPECT_THAT(Printed(), testing::HasSubstr("未绘制坐标网"));
}

}  // namespace
