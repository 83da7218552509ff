/*
 * Tests what a route and the plane data around it do with their lines and entities: deriving the
 * left line from the right one, copying, deleting, and finding what lies at a position. Data and
 * drawn entities are tied by stored ids, so many tests count the entities in the drawing. A copy
 * has no ids and cannot erase what the original drew, while deleting has to reach each id that the
 * route holds.
 */
#include "ferrana/cadutil/entities.h"
#include "ferrana/model/formats/route_formats.h"
#include "tests/ferrana/support/filing.h"
#include "tests/ferrana/support/plan_test.h"

using testing::ElementsAre;
using PlaneRoute = PlanTest;

namespace {

KdDbObjectId AnEntity() { return AddCircle({}, 1); }

// Returns the points of the left line made from the given right line. The second call must fail,
// because a route that has a left line gets no other.
std::vector<KdGePoint3d> LeftPoints(const std::vector<NodeAt>& right, const std::vector<double>& spacings) {
  CPlaneRoute route = RouteThrough(right);
  EXPECT_TRUE(route.CreateLeftLine(spacings));
  EXPECT_FALSE(route.CreateLeftLine(spacings));
  std::vector<KdGePoint3d> points;
  for (const auto& node : route.left.nodes) points.push_back(node.position);
  return points;
}

// Double track, with an entity wherever a route or a line keeps one outside the route update.
CPlaneRoute DrawnRoute() {
  // An id holder that deletion overlooks would leave its entity behind, and the entity count of
  // the deletion test would then not be zero. A new member that holds ids belongs in here too.
  CPlaneRoute route = StraightDoubleRoute(500, 5);
  for (CPlaneLine* line : {&route.right, &route.left}) {
    line->straightIds = {AnEntity()};
    line->nodes[0].chain.drawnIds = {AnEntity()};
    line->ExportPolyline(true);
  }
  route.rightQueryTickId = AnEntity();
  route.leftQueryTickId = AnEntity();
  for (auto* ids : {&route.drawnIds, &route.gridIds, &route.azimuthIds, &route.piers.emplace_back().drawnIds})
    ids->push_back(AnEntity());
  route.rightGroundPoints.emplace_back();
  return route;
}

}  // namespace

// With no spacing given, 5 m applies. Left is seen in the direction of travel, so a line going up
// has its left line at x = -5. At the corner the spacings 5 and 4 of the two segments meet at (100
// - 4, 0 + 5) = (96, 5).
TEST_F(PlaneRoute, TheLeftLineRunsAtItsSpacingBesideEachSegment) {
  EXPECT_THAT(LeftPoints({{0, 0}}, {}), ElementsAre(IsAt(0, 5)));
  EXPECT_THAT(LeftPoints({{0, 0}, {0, 100}}, {}), ElementsAre(IsAt(-5, 0), IsAt(-5, 100)));
  EXPECT_THAT(LeftPoints({{0, 0}, {100, 0}, {100, 100}}, {5, 4}), ElementsAre(IsAt(0, 5), IsAt(96, 5), IsAt(96, 100)));
  EXPECT_THAT(LeftPoints({{0, 0}, {100, 0}, {200, 0}}, {4, 4}), ElementsAre(IsAt(0, 4), IsAt(100, 4), IsAt(200, 4)));
  // A point entered twice (a double click) is a corner of the right line, and one corner of the left line.
  EXPECT_THAT(LeftPoints({{0, 0}, {100, 0}, {100, 0}, {100, 100}}, {5, 7, 4}),
              ElementsAre(IsAt(0, 5), IsAt(96, 5), IsAt(96, 5), IsAt(96, 100)));
  // A segment without length has no direction of its own, so doubled ends take theirs from the
  // segment between them.
  EXPECT_THAT(LeftPoints({{0, 0}, {0, 0}, {100, 0}, {100, 0}}, {}),
              ElementsAre(IsAt(0, 5), IsAt(0, 5), IsAt(100, 5), IsAt(100, 5)));
  // Here no segment has a direction, and the offset goes up, as for a line running to the right.
  EXPECT_THAT(LeftPoints({{0, 0}, {0, 0}}, {}), ElementsAre(IsAt(0, 5), IsAt(0, 5)));
}

TEST_F(PlaneRoute, ACopyHasAllTheDataAndNoneOfTheEntities) {
  CPlaneRoute route = Filled<CPlaneRoute>(), copy;
  copy.CopyFrom(route);
  EXPECT_EQ(copy.crossovers.at(1).secondLeg.endPoint, route.crossovers[1].secondLeg.endPoint);
  EXPECT_EQ(copy.leftGroundPoints.at(1).samples, route.leftGroundPoints[1].samples);
  EXPECT_EQ(copy.left.nodes.at(1).chain.note, route.left.nodes[1].chain.note);
  EXPECT_EQ(copy.right.centreLine.vertices(), route.right.centreLine.vertices());
  EXPECT_EQ(copy.piers.at(1).name, route.piers[1].name);

  route = DrawnRoute();
  route.crossovers.emplace_back().firstLeg.trackId = route.stopLines.emplace_back().lineId = AnEntity();
  // This copies over a target that is already filled, so entries of the earlier copy must give way
  // to the new ones.
  copy.CopyFrom(route);
  EXPECT_FALSE(copy.crossovers.at(0).firstLeg.trackId || copy.stopLines.at(0).lineId);
  const std::size_t entities = EntityCount();
  // The copy has no ids, so removing its contents leaves the entities of the original alone.
  copy.RemoveAll();
  EXPECT_EQ(EntityCount(), entities);
}

TEST_F(PlaneRoute, DeletingBothLinesLeavesNothingInTheDrawing) {
  StoreRoute(DrawnRoute(), 0);
  StoreRoute(DrawnRoute(), 1);
  const CPlaneDataSvr plane(OpenMode::Write);

  // When the right line of a double track goes, the left line takes its place. The route is then a
  // single track at y = 5, and nothing is left at y = 0.
  plane->DeleteLine(1, PanelLineIndex::Right);
  const CPlaneRoute& single = *plane->routes.at(1);
  EXPECT_THAT(single.right.nodes.at(0).position, IsAt(0, 5));
  EXPECT_EQ(single.right.DisplayName(), "单线");
  EXPECT_FALSE(single.HasLeftLine() || single.IsPosOnLines({10, 0}));

  plane->DeleteLine(1, PanelLineIndex::Right);
  plane->DeleteLine(0, PanelLineIndex::Left);
  plane->DeleteLine(0, PanelLineIndex::Right);
  // Both lines of both routes are gone now, yet one route stays in the list. It has lost its piers
  // but keeps its ground point, which is data and not drawing.
  ASSERT_EQ(plane->routes.size(), 1u);
  EXPECT_TRUE(plane->routes[0]->piers.empty());
  EXPECT_EQ(plane->routes[0]->rightGroundPoints.size(), 1u);
  EXPECT_EQ(EntityCount(), 0u);
}

TEST_F(PlaneRoute, APointBelongsToTheFirstRouteWithALineThroughIt) {
  CPlaneRoute mainLine = StraightRoute(500);
  // The stop line lies on the left line of the second route between x = 100 and x = 200, and it is
  // drawn from right to left.
  const KdDbObjectId siding = mainLine.stopLines.emplace_back().lineId = Pen().Polyline({{200, 5}, {100, 5}});
  StoreRoute(mainLine, 0);
  StoreRoute(StraightDoubleRoute(900, 5), 1);
  const CPlaneDataSvr plane(OpenMode::Read);

  const auto hitAt = [&](double x, double y) {
    const RouteHit hit = plane->FindRouteAtPos({x, y}).value();
    return std::tuple(hit.route, hit.line, hit.direction.x, hit.lineId);
  };
  // Both routes have a right line through this point, and the first one is returned.
  EXPECT_EQ(hitAt(150, 0), std::tuple(plane->RouteAt(0), LinePosition::Right, 1, KdDbObjectId()));
  // The stop line belongs to the first route and so wins over the left line of the second. Its
  // direction is the one it was drawn in, hence -1, and here the hit also carries the id of the
  // entity.
  EXPECT_EQ(hitAt(150, 5), std::tuple(plane->RouteAt(0), LinePosition::StopLine, -1, siding));
  EXPECT_EQ(hitAt(250, 5), std::tuple(plane->RouteAt(1), LinePosition::Left, 1, KdDbObjectId()));
  EXPECT_FALSE(plane->FindRouteAtPos({150, 2}));
}

TEST_F(PlaneRoute, AYardLinkGoesWithAnyOfItsEntities) {
  CPlaneData plane;
  plane.yardLinks.resize(3);
  // The two ids are stored twice, in their slots and in drawnIds, so there are six entities for
  // three links.
  for (auto& link : plane.yardLinks)
    link.drawnIds = {link.Id(YardSlot::Arc1) = AnEntity(), link.Id(YardSlot::TurnoutMark1) = AnEntity()};
  const auto first = plane.yardLinks[0].drawnIds, second = plane.yardLinks[1].drawnIds;
  EXPECT_EQ(plane.FindYardLinkByEntity(second[0]), &plane.yardLinks[1]);
  // A click on a turnout mark does not find the link, although removing a link accepts the id of
  // the mark.
  EXPECT_EQ(plane.FindYardLinkByEntity(second[1]), nullptr);

  EXPECT_TRUE(plane.RemoveYardLink(first[1]));
  // Erasing one entity directly leaves a link that is no longer whole. The purge drops that link
  // together with its other entity, so 6 - 2 - 2 = 2 remain.
  kddbErase(second[1]);
  plane.PurgeYardLinks();
  EXPECT_EQ(plane.yardLinks.size(), 1u);
  EXPECT_EQ(EntityCount(), 2u);
}

TEST_F(PlaneRoute, AGroundPointMarksItsTriangleOrElseItself) {
  CElevData point;
  point.x = point.y = 50;
  // Two samples make no triangle, so one marker is drawn around the point itself, reaching 10 m to
  // each side: 50 - 10 = 40.
  point.samples = {{0, 0}, {100, 20}};
  KdDbObjectIdArray ids;
  EXPECT_THAT(point.DrawMarkers(ids).minPoint(), IsAt(40, 40));
  EXPECT_EQ(ids.size(), 1u);

  point.samples.insert(point.samples.end(), {{60, 90}, {500, 500}});
  // The first three samples form the triangle, whose largest coordinates are 100 and 90. The
  // fourth, at (500, 500), would enlarge the extents if it were used.
  EXPECT_THAT(point.DrawMarkers(ids).maxPoint(), IsAt(100, 90));
  // Ids are appended to the array, so this is the one from before and six new ones.
  EXPECT_EQ(ids.size(), 7u);
}
