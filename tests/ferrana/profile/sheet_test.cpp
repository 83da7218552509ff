/*
 * Checks the layout and the drawing of a profile sheet: its frames, bands, grid and ruler. The
 * first test calls the layout function directly. The others change the settings or the bands of a
 * profile in a drawing, call Redraw and look up the resulting entities by layer.
 */
#include "ferrana/profile/drawing/sheet_layout.h"
#include "korvo/database/annotations.h"
#include "tests/ferrana/support/profile_test.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(SheetLayout, FollowsThePaperAndTheScales) {
  CVerticalConfig config;
  const auto plain = ComputeSheetLayout(config, 2000);
  ASSERT_TRUE(plain);
  // At five metres to the unit, 2000 m take 400 units, and the frames reach 45 and 35 beyond that.
  // The binding side is 25 wide, the other three sides 10.
  EXPECT_THAT(plain->outerFrame, FieldsAre(-80, -300, 445, 120));
  EXPECT_THAT(plain->innerFrame, FieldsAre(-55, -290, 435, 110));
  EXPECT_EQ(plain->headerLeft, -45);

  config.sheetSize = "a3";
  config.verticalScale = "1:500";
  const auto halved = ComputeSheetLayout(config, 2000);
  ASSERT_TRUE(halved);
  EXPECT_THAT(halved->outerFrame,
              FieldsAre(-39.5, -33, 419.5, 115));  // height, binding and margin are cut to 148, 12, 2
}

class Sheet : public ProfileSheetTest {
 protected:
  Sheet() { StartProfile(StraightRoute(2100)); }

  static bool Redraw() { return Profile()->Redraw(); }
};

TEST_F(Sheet, AHiddenBandLeavesNoGap) {
  Profile()->bands = {{.caption = "甲", .height = 20}, {.caption = "乙", .drawn = false}, {.caption = "丙"}};
  ASSERT_TRUE(Redraw());
  ASSERT_THAT(TextsOn("竖曲线栏目头"), ElementsAre("甲", "丙"));
  // The last dividing line lies at -260 and this caption five units below it, so the hidden band
  // keeps no height between its neighbours.
  EXPECT_THAT(FindText("竖曲线栏目头", "丙")->alignmentPoint, IsAt(-27.5, -265));
  EXPECT_THAT(EntitiesOn<KdDbLine>("竖曲线栏目分割线").back()->end, IsAt(440, -260));
}

TEST_F(Sheet, ARedrawLeavesNothingOfTheOneBefore) {
  Redraw();
  const std::size_t count = EntityCount();
  Redraw();
  EXPECT_EQ(EntityCount(), count);
  Profile()->EraseEntities();
  EXPECT_EQ(EntityCount(), 0);
  EXPECT_FALSE(CVerticalData(DataKind::RightVertical).Redraw());
}

TEST_F(Sheet, AnUnknownSizeIsTold) {
  ProfileSettings()->sheetSize = "B2";
  EXPECT_FALSE(Redraw());
  EXPECT_THAT(Printed(), HasSubstr("无法识别图幅“B2”"));
  EXPECT_EQ(EntityCount(), 0);
}

TEST_F(Sheet, TheGridKeepsToWholeStepsInTheLinetypesOfItsMode) {
  Redraw();
  EXPECT_THAT(EntitiesOn("纵断面网格"), IsEmpty());

  ProfileSettings()->rulerMin = 53;
  const struct {
    GridMode mode;
    const char *even, *odd;
  } cases[] = {{GridMode::Continuous, "", ""}, {GridMode::Interrupted, "", "HIDDEN"}, {GridMode::Dotted, "DOT", "DOT"}};
  for (const auto& [mode, even, odd] : cases) {
    ProfileSettings()->gridMode = mode;
    Redraw();
    const auto lines = EntitiesOn<KdDbLine>("纵断面网格");
    // The steps of ten from 0 to 440 give 45 upright lines. The minimum of 53 is lowered to 50,
    // which gives six level lines from 50 to 100.
    ASSERT_EQ(lines.size(), 45 + 6);
    EXPECT_THAT(lines[45]->start, IsAt(0, 50));
    EXPECT_THAT(lines.back()->end, IsAt(440, 100));
    EXPECT_EQ(lines[0]->linetype, even);
    EXPECT_EQ(lines[1]->linetype, odd);
  }
  EXPECT_TRUE(database_.linetypes().has("HIDDEN") && database_.linetypes().has("DOT"));
}

TEST_F(Sheet, TheRulerMovesWithTheOriginButKeepsItsFigures) {
  ProfileSettings()->originY = 20;
  Redraw();
  ASSERT_THAT(TextsOn("标尺"), ElementsAre("50", "60", "70", "80", "90", "100"));
  EXPECT_THAT(FindText("标尺", "100")->alignmentPoint, IsAt(-3.5, 120));
  // Six figures bound five steps, and alternate steps are filled, which makes three hatches.
  EXPECT_EQ(EntitiesOn<KdDbPolyline>("标尺").size(), 5);
  EXPECT_EQ(EntitiesOn<KdDbHatch>("标尺").size(), 3);
}

TEST_F(Sheet, TheRulerTakesFractionalStepsAndRefusesAbsurdOnes) {
  // The grid is off by default, so it is turned on here to make the empty layer below a result of
  // the spacing.
  ProfileSettings()->gridMode = GridMode::Continuous;
  ProfileSettings()->rulerMin = -0.3;
  ProfileSettings()->rulerMax = 0.3;
  ProfileSettings()->rulerSpacing = 0.1;
  Redraw();
  // Adding 0.1 repeatedly can leave a tiny remainder or a minus sign at zero, and the figure must
  // still read 0.
  EXPECT_THAT(TextsOn("标尺"), ElementsAre("-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"));

  // A spacing of 1e-12 would ask for some 6e11 steps. The redraw succeeds all the same and leaves
  // out both the ruler and the grid.
  for (const double spacing : {0.0, -10.0, 1e-12, std::nan("")}) {
    ProfileSettings()->rulerSpacing = spacing;
    EXPECT_TRUE(Redraw());
    EXPECT_THAT(EntitiesOn("标尺"), IsEmpty()) << spacing;
    EXPECT_THAT(EntitiesOn("纵断面网格"), IsEmpty()) << spacing;
  }
}

}  // namespace
