/*
 * Runs whole route updates, on a route of its own or through the stored plan data, and checks what
 * is left in the drawing. Most of it concerns what must go: entities of deleted lines, of emptied
 * routes and of routes that have moved to another place in the list. Snapshot turns the drawing
 * and the left line's chains into exact strings, so that two updates can be compared.
 */
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class RouteUpdate : public PlanTest {
 protected:
  // The server object is a temporary that ends with the statement, so the data is no longer open
  // for writing when a test reads it back.
  static void UpdateRoutes() { CPlaneDataSvr(OpenMode::Write)->UpdateRoutes(); }

  // The layer and the exact box of every entity, and the office chains of the main line.
  std::vector<std::string> Snapshot() const {
    // A vector, so the order of the entities counts as well as their boxes.
    std::vector<std::string> facts;
    for (const KdDbEntity* entity : database_.modelSpace().entities()) {
      const KdGeExtents box = entity->extents();
      facts.push_back(fmt::sprintf("%s %a %a %a %a", entity->layer, box.minX, box.minY, box.maxX, box.maxY));
    }
    for (const CPlaneNode& node : StoredRoute().left.nodes)
      facts.push_back(
          fmt::sprintf("%d %a %a", static_cast<int>(node.chain.state), node.chain.stake, node.chain.stakeAfter));
    return facts;
  }

  static CPlaneRoute DoubleRoute() {
    CPlaneRoute route = RouteThrough({{0, 0}, {900, 0}, {1500, 900}, {2600, 800}, {3000, -200}});
    route.CreateLeftLine({});
    return route;
  }
};

TEST_F(RouteUpdate, TwiceGivesWhatOnceGaveAlsoAfterTheLineHasChanged) {
  CPlaneRoute route = DoubleRoute();
  route.fieldChains = FieldChains({{2500, 2533.3}, {500, 465}});
  route.left.nodes[2].chain.state = BrokenChainState::UserEdited;
  route.left.nodes[2].chain.stakeAfter = 2700;
  StoreRoute(route);
  UpdateRoutes();

  // The first update after this change gives the reference; the next must repeat it exactly, with
  // chains that both repeat and skip chainages and one marked as edited by the user.
  CPlaneDataSvr(OpenMode::Write)->routes[0]->left.nodes[1].radius = 420;
  UpdateRoutes();
  const std::vector<std::string> once = Snapshot();
  UpdateRoutes();
  EXPECT_EQ(Snapshot(), once);
}

TEST_F(RouteUpdate, LeavesNothingOfARouteWithoutPoints) {
  CPlaneRoute route = DoubleRoute();
  // The chain stays in the data when the points go, so its labels must vanish too.
  route.fieldChains = FieldChains({{500, 465}});
  route.UpdateRoute();
  route.right.ClearNodes();
  route.left.ClearNodes();
  route.UpdateRoute();
  EXPECT_EQ(EntityCount(), 0);
}

TEST_F(RouteUpdate, ALineThatBecomesSingleLosesItsSide) {
  CPlaneRoute route = DoubleRoute();
  route.UpdateRoute();
  // The line that remains goes on as a single line, so the layer of the left line empties although
  // the right one was deleted. Of its five points the three inner ones are numbered.
  route.DeleteLine(PanelLineIndex::Right);
  route.UpdateRoute();

  EXPECT_THAT(EntitiesOn("主线_左线"), IsEmpty());
  EXPECT_THAT(EntitiesOn("断链标注线"), IsEmpty());
  EXPECT_THAT(TextsOn("交点标注"), ElementsAre(StartsWith("JD1"), StartsWith("JD2"), StartsWith("JD3")));
  EXPECT_TRUE(FindText("线路端点文字", "XX线路单线设计终点"));
}

TEST_F(RouteUpdate, NamesTheRoutesAndTheirLayersByTheirPlace) {
  StoreRoute(StraightRoute(100), 1);
  StoreRoute(StraightRoute(200), 2);
  UpdateRoutes();
  // Route 1 has no other line, so it goes altogether and route 2 takes its place. The end at x =
  // 200 shows which one remains, and the update before this has already filled the layers of the
  // old name.
  CPlaneDataSvr(OpenMode::Write)->DeleteLine(1, PanelLineIndex::Right);
  UpdateRoutes();

  EXPECT_EQ(StoredRoute(1).name, "方案线1");
  EXPECT_THAT(EntitiesOn<KdDbLine>("方案线1_右线"), ElementsAre(testing::Field(&KdDbLine::end, IsAt(200, 0))));
  EXPECT_THAT(EntitiesOn("方案线2_右线"), IsEmpty());
}

TEST_F(RouteUpdate, EndsOnAbsurdData) {
  // Squares of 1e300 overflow to infinity, and comparisons with NAN are false, so loops and limits
  // along the line must end without relying on either. The bound on the count rules out marks at a
  // fixed spacing over 1e15 m.
  CPlaneRoute route = RouteThrough({{0, 0}, {1e15, 0, 300, 1e12, -5}, {0, 1e-3}, {NAN, 0}, {1e300, 1e300}});
  route.CreateLeftLine({});
  route.fieldChains = FieldChains({{NAN, 5}, {1e300, -1e300}});
  route.UpdateRoute();
  EXPECT_LT(EntityCount(), 1000);
}

}  // namespace
