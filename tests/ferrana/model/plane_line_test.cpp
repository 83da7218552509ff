/*
 * Tests how a line names, finds, inserts and removes its points, and how it keeps track of the
 * entities drawn for it. Lookups lead from a position or an entity id back to a point or a
 * segment, so they depend on the ids that the drawing step stored in the line.
 */
#include "ferrana/cadutil/entities.h"
#include "tests/ferrana/support/plan_test.h"

using testing::ElementsAre;
using PlaneLine = PlanTest;

TEST_F(PlaneLine, NumbersIntersectionAndForkPointsSeparately) {
  // A radius of 0 makes an inner point a fork point. It counts on from firstForkNumber and leaves
  // the JD numbers without a gap; the radius of the two ends plays no part in their names.
  CPlaneLine line = LineThrough({{0, 0, 0}, {1, 0, 300}, {2, 0, 0}, {3, 0, 500}, {4, 0, 0}});
  line.firstNodeNumber = 5;
  line.firstForkNumber = 2;
  EXPECT_THAT(line.NodeNames(), ElementsAre("起点", "JD5", "CD2", "JD6", "终点"));
  EXPECT_THAT(LineThrough({{0, 0}}).NodeNames(), ElementsAre("起点"));
}

// The position (90, 10) is 10 m from both segments and goes into the first. A position beyond the
// end, such as (100, 500), still goes before the last point, so the ends of a line with two or
// more points stay its ends.
TEST_F(PlaneLine, InsertsIntoTheNearestSegmentAndOfEqualOnesTheFirst) {
  const struct {
    std::vector<NodeAt> points;
    KdGePoint3d position;
    std::size_t index;
  } cases[] = {
      {{}, {5, 5}, 0},
      {{{0, 0}}, {-5, 5}, 1},
      {{{0, 0}, {0, 0}}, {5, 5}, 1},
      {{{0, 0}, {100, 0}, {100, 100}}, {90, 10}, 1},
      {{{0, 0}, {100, 0}, {100, 100}}, {90, 11}, 2},
      {{{0, 0}, {100, 0}, {100, 100}}, {100, 500}, 2},
  };
  for (const auto& [points, position, index] : cases) {
    CPlaneLine line = LineThrough(points);
    line.InsertNode({.position = position});
    EXPECT_EQ(line.nodes.at(index).position, position) << position.x << "," << position.y;
  }
}

TEST_F(PlaneLine, ThePickRadiusFollowsTheScale) {
  const CPlaneLine line = LineThrough({{0, 0}, {100, 0}, {101, 0}});
  // Point 2 lies exactly here, but point 1 is within reach at 1 m and comes first, so the first
  // match wins and not the nearest.
  EXPECT_EQ(line.FindNodeNear({101, 0}), 1u);
  EXPECT_EQ(line.FindNodeNear({0, 2}), std::nullopt);
  // At 1:2000 a pick reaches twice as far on the ground, so 3.9 m is a hit where 2 m was a miss
  // before.
  Settings()->scale = "1:2000";
  EXPECT_EQ(line.FindNodeNear({0, 3.9}), 0u);
}

TEST_F(PlaneLine, LeadsFromWhatWasDrawnToItsPoints) {
  CPlaneRoute route = RouteThrough({{0, 0}, {800, 0}, {1400, 600}});
  route.UpdateRoute();
  const CPlaneLine& line = route.right;

  // The ends have no circle, so the first circle belongs to point 1.
  EXPECT_EQ(line.FindNodeByEntity(line.circleIds.at(0)), 1u);
  EXPECT_EQ(line.FindSegmentAtPos({1100, 301}), std::nullopt);
  const auto straight = line.FindSegmentAtPos({1100, 300});
  ASSERT_EQ(straight, line.straightIds.at(1));
  const auto ends = line.FindNodesBySegment(*straight);
  ASSERT_TRUE(ends);
  EXPECT_EQ(std::tie(ends->start, ends->end), std::tuple(1u, 2u));
  EXPECT_FALSE(line.FindNodesBySegment(line.arcIds.at(0)));
}

TEST_F(PlaneLine, KeepsOneExportedPolyline) {
  CPlaneRoute route = StraightDoubleRoute(500, 5);
  route.left.ExportPolyline(true);
  route.left.ExportPolyline(true);
  const auto copies = EntitiesOn<KdDbPolyline>("主线_左线_全程多义线");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_THAT(copies[0]->shape.endPoint(), IsAt(500, 5));
  // Passing false erases the exported copy without drawing a new one.
  route.left.ExportPolyline(false);
  EXPECT_EQ(EntityCount(), 0u);
}

TEST_F(PlaneLine, ARemovedPointTakesItsChainLabelAlong) {
  CPlaneLine line = LineThrough({{0, 0}, {800, 0}, {1400, 600}});
  line.nodes[1].chain.drawnIds.push_back(AddCircle({}, 1));
  // The id of the label is stored in the point, so the entity must be erased before the point
  // goes.
  line.RemoveNode(1);
  EXPECT_EQ(EntityCount(), 0u);
}
