/*
 * Draws stations beside straight lines along the X axis and reads their boxes, hatches and texts
 * back by layer, so that places can be checked as plain x and y values. BandsOf reduces a station
 * to the y ranges of its boxes, for a table over the platform types. The other tests change a
 * route between drawings and so also rely on a redraw replacing what a station had drawn before.
 */
#include "korvo/database/annotations.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// From the lowest to the highest y of a box beside a line along the X axis.
using Band = std::pair<double, double>;

class Stations : public PlanTest {
 protected:
  // The route is taken by value, so the station added here does not reach the caller's. The
  // chainage label is expected once even for types without boxes.
  static std::vector<Band> BandsOf(CPlaneRoute route, int type) {
    CPlatform& station = route.platforms.emplace_back(ElementAt<CPlatform>(500));
    station.type = static_cast<PlatformType>(type);
    station.leftWidth = 4;
    station.rightWidth = 6;
    route.DrawPlatforms(ElementDrawMode::Edited);

    std::vector<Band> bands;
    for (const KdDbEntity* box : EntitiesOn("车站")) bands.emplace_back(box->extents().minY, box->extents().maxY);
    EXPECT_EQ(TextsOn("车站里程").size(), 1);
    route.RemoveAll();
    return bands;
  }
};

TEST_F(Stations, EachPlatformTypeHasItsBoxes) {
  // Boxes keep 1.5 m off their line. The right line at y = 0 uses rightWidth 6, so its outer box
  // runs from -7.5 to -1.5; the left line at y = 20 uses leftWidth 4, which gives 21.5 to 25.5.
  // The wide ones stand at the left line with the width of 6.
  const Band between{1.5, 18.5}, rOut{-7.5, -1.5}, rIn{1.5, 7.5}, lOut{21.5, 25.5}, lIn{14.5, 18.5};
  const Band wideOut{21.5, 27.5}, wideIn{12.5, 18.5};
  const struct {
    std::vector<Band> onDouble, onSingle;
  } types[] = {{{between}, {}},
               {{rOut, lOut}, {rOut, rIn}},
               {{lIn, rIn}, {}},
               {{rOut, lOut, between}, {}},
               {{lIn, rIn, rOut, lOut}, {}},
               {{}, {}},
               {{between, lOut}, {}},
               {{between, rOut}, {}},
               {{lIn, rIn, lOut}, {}},
               {{lIn, rIn, rOut}, {}},
               {{rOut, rIn}, {rOut, rIn}},
               {{rIn}, {rIn}},
               {{rOut}, {rOut}},
               {{wideIn, wideOut}, {}},
               {{wideOut}, {}},
               {{wideIn}, {}},
               {{}, {}}};
  // The place of a row is the number of its type, so the rows must follow the enum.
  for (int type = 0; type < std::ssize(types); ++type) {
    EXPECT_EQ(BandsOf(StraightDoubleRoute(1000, 20), type), types[type].onDouble) << type;
    EXPECT_EQ(BandsOf(StraightRoute(1000), type), types[type].onSingle) << type;
  }
}

TEST_F(Stations, BoxesFaceEachOtherAndKeepTheirLengthAcrossABrokenChain) {
  // Chainage 1110 is 10 m past a chain that jumps from 1000 to 1100, so it lies at x = 1010. The
  // box starts at 944.75, before the chain, because its half length counts metres along the line
  // and not chainage.
  CPlaneRoute route = StraightDoubleRoute(2000, 20, {{1000, 1100}});
  route.left.startStake = 300;
  route.platforms = {ElementAt<CPlatform>(1110)};
  route.platforms[0].length = 130.5;
  Settings()->scale = "1:2000";
  route.DrawPlatforms(ElementDrawMode::Edited);

  const auto boxes = EntitiesOn<KdDbPolyline>("车站");
  ASSERT_EQ(boxes.size(), 2);
  for (const KdDbPolyline* box : boxes) {
    EXPECT_NEAR(box->extents().minX, 1010 - 65.25, 1e-9);
    EXPECT_NEAR(box->shape.area(), 130.5 * 12, 1e-6);
    EXPECT_EQ(box->shape.vertices().size(), 4);  // a box beside a straight has only its corners
  }
  const KdDbObjectIdArray& ids = route.platforms[0].drawnIds;
  // Kept as a number, because ids is a reference and will show the redrawn list.
  const std::size_t hatched = ids.size();
  {
    const KdDbPtr<const KdDbHatch> hatch(ids.back());
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->patternScale, 2);
    EXPECT_THAT(hatch->loops, ElementsAre(boxes[1]->shape.vertices()));
  }

  Settings()->hatchStations = false;
  route.DrawPlatforms(ElementDrawMode::Edited);
  EXPECT_EQ(ids.size(), hatched - 2);
}

TEST_F(Stations, TellTheirNeighboursAndTheSpacingsAlongBothLines) {
  CPlaneRoute route = StraightDoubleRoute(3000, 15);
  route.left.startStake = 10;
  // Stored from far to near. Drawing sorts the list by chainage, so afterwards platforms[0] is 甲
  // and platforms[1], removed below, is 乙.
  route.platforms = {ElementAt<CPlatform>(2200, "乙"), ElementAt<CPlatform>(1234.5, "甲")};
  route.DrawPlatforms(ElementDrawMode::Edited);

  EXPECT_THAT(TextsOn("车站里程"), ElementsAre("右SSK1+234.500", "右SSK2+200.000"));
  EXPECT_THAT(TextsOn("车站标注线"), ElementsAre("起点", "乙", "甲", "终点"));
  // From 甲 to 乙 it is 2200 - 1234.5 = 965.5, and from there to the end 3000 - 2200 = 800. The left
  // line's start chainage of 10 does not enter into its spacings.
  EXPECT_THAT(TextsOn("车站间距"), ElementsAre("左1234.500", "左965.500", "右1234.500", "右965.500",  //
                                               "左965.500", "左800.000", "右965.500", "右800.000"));
  EXPECT_EQ(TextsOn("点位置坐标注文字").size(), 8);
  const KdGePoint3d head = EntitiesOn<KdDbLine>("车站标注线")[0]->end;
  EXPECT_THAT(FindText("车站名称", "甲")->alignmentPoint, IsAt(1234.5, head.y + 6.5));
  // A copy is not one of the route's own stations, so it has no spacing even with equal data.
  EXPECT_FALSE(route.GetPlatformSpacing(CPlatform(route.platforms[0]), Side::Right));

  route.DeleteLine(PanelLineIndex::Left);
  route.platforms[1].EraseEntities();
  route.platforms.pop_back();
  route.DrawPlatforms(ElementDrawMode::Edited);
  EXPECT_THAT(TextsOn("车站间距"), ElementsAre("右1234.500", "右1765.500"));
  EXPECT_THAT(FindText("车站名称", "甲")->alignmentPoint, IsAt(1234.5, head.y + 4));
}

TEST_F(Stations, OneThatWasGivenAChainageBeyondTheLineWaitsThere) {
  CPlaneRoute route = StraightRoute(1000);
  route.platforms = {ElementAt<CPlatform>(500)};
  route.UpdateRoute();
  route.platforms[0].stake = 1500;
  route.DrawPlatforms(ElementDrawMode::Edited);
  route.UpdateRoute();
  EXPECT_THAT(route.platforms[0].drawnIds, IsEmpty());

  route.right.nodes[1].SetPosition(1520, 0);
  route.UpdateRoute();
  EXPECT_EQ(route.platforms[0].stake, 1500);
  // Of the 120 m length, 60 m lie before 1500 but only 20 m between it and the new end at 1520.
  EXPECT_NEAR(EntitiesOn<KdDbPolyline>("车站").at(0)->shape.area(), (60 + 20) * 12, 1e-6);
}

}  // namespace
