/*
 * Draws leader, coordinate and chainage query labels directly at chosen points, without a route
 * update, and checks where their lines end and where their texts stand. The expected places are
 * worked out by hand from the length of the leader, the text heights and the gaps.
 */
#include "ferrana/plane/drawing/labels.h"

#include "ferrana/cadutil/entity_edits.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using testing::ElementsAre;
using Labels = PlanTest;

constexpr Layer kLines{"线", KdColor::Red}, kTexts{"字", KdColor::Cyan};

TEST_F(Labels, ALeaderHasOneTextOnEitherSideOfItsMiddle) {
  // The direction (7, 0) is not of unit length, which must not stretch the leader. Each text's
  // centre is 1 m plus half its height from the leader: 1 + 1.5 for the height 3, 1 + 2.5 for the
  // height 5.
  DrawLeaderText({Pen(), kLines, kTexts}, {10, 0}, {7, 0},
                 {.side = Side::Right, .length = 40, .above = {"上", 3}, .below = {"下", 5}});

  EXPECT_THAT(EntitiesOn<KdDbLine>("线").at(0)->end, IsAt(10, -40));
  const KdGeExtents above = FindText("字", "上")->extents(), below = FindText("字", "下")->extents();
  EXPECT_THAT(above.center(), IsAt(10 - 1 - 1.5, -20, 0.5));
  EXPECT_THAT(below.center(), IsAt(10 + 1 + 2.5, -20, 0.5));
}

TEST_F(Labels, ACoordinateLabelLeavesInTheQuarterOfItsModeAndCallsNorthX) {
  Settings()->scale = "1:500";
  constexpr double kEast = 500123.4, kNorth = 3012345.67;
  constexpr double kAlong = 8.1718 + 12.5, kAside = 16.0381;  // 18 m at 63°, then 12.5 m
  using enum CoordLabelMode;
  const struct {
    CoordLabelMode mode;
    double x, y;
  } cases[] = {{BackLeft, -kAlong, kAside},
               {BackRight, -kAlong, -kAside},
               {AheadLeft, kAlong, kAside},
               {AheadRight, kAlong, -kAside}};
  for (const auto& [mode, x, y] : cases) {
    KdDbObjectIdArray ids;
    // North is the drawing's y but is written as X, and east as Y. The texts stand 1.25 m above
    // and below the end of the second line.
    DrawCoordLabel({Pen(ids), kLines, kTexts}, *Settings(), {kEast, kNorth}, kXAxis * 3, mode);
    EXPECT_THAT(EntitiesOn<KdDbLine>("线").at(1)->end, IsAt(kEast + x, kNorth + y));
    EXPECT_NEAR(FindText("字", "X-3012345.6700")->alignmentPoint.y, kNorth + y + 1.25, 1e-4);
    EXPECT_NEAR(FindText("字", "Y-500123.4000")->alignmentPoint.y, kNorth + y - 1.25, 1e-4);
    EraseEntities(ids);
  }
}

TEST_F(Labels, EachLineShowsItsLastQueryOnly) {
  CPlaneRoute route = StraightDoubleRoute(100, 5);
  DrawStakeQueryLabel(route, *Settings(), Side::Right, {10, 0});
  DrawStakeQueryLabel(route, *Settings(), Side::Left, {20, 5});
  DrawStakeQueryLabel(route, *Settings(), Side::Right, {30, 0});

  using testing::Field;
  // The third query replaces the first, as both are on the right line, while the left line's
  // stays.
  EXPECT_THAT(EntitiesOn<KdDbLine>("里程查询"),
              ElementsAre(Field(&KdDbLine::end, IsAt(20, 25)), Field(&KdDbLine::end, IsAt(30, -20))));
}

}  // namespace
