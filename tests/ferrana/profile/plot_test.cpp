/*
 * Tests how a longitudinal profile is cut into framed sheets, from the clipping of a single curve
 * up to the command GenVerticalSinglePlot. The fixture builds a profile, changes its data and
 * plays commands as a user would. A command that succeeds leaves the drawing of the sheets
 * current, so Drawing() and the helpers that count entities then read the sheets. What is to be
 * compared with the profile must therefore be measured before the command runs.
 */
#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/drawing_paths.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/profile/plot/clipping.h"
#include "korvo/database/annotations.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/profile_test.h"
#include "tests/support/drawings.h"

namespace {

namespace fs = std::filesystem;
using testing::DoubleNear;
using testing::HasSubstr;
using testing::Pointwise;

// The window runs from 0 to 10 both ways. The path that leaves and returns keeps 10 - 7 = 3 on its
// way up at x = 2 and 10 - 6 = 4 on its way down at x = 8, as two pieces in the order of the path.
// A curve that merely touches the border from outside gives no piece, not one of zero length.
TEST(Clipping, KeepsWhatLiesInsideTheWindowOrAlongItsBorder) {
  const struct {
    const char* what;
    std::vector<KdGePoint3d> points;
    std::vector<double> keptLengths;
  } cases[] = {{"right across", {{-5, 5}, {15, 5}}, {10}},
               {"from border to border", {{0, 5}, {10, 5}}, {10}},
               {"along the border and beyond", {{-5, 0}, {15, 0}}, {10}},
               {"out and in again", {{2, 7}, {2, 15}, {8, 15}, {8, 6}}, {3, 4}},
               {"outwards from the border", {{10, 5}, {15, 5}}, {}},
               {"outside, between two points of the border", {{10, 2}, {15, 5}, {10, 8}}, {}},
               {"all round", {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, {}}};
  for (const auto& [what, points, keptLengths] : cases) {
    std::vector<double> lengths;
    for (const auto& piece : ClipCurveByRect(KdDbPolyline(PolylineThrough(points)), {0, 0, 10, 10}))
      lengths.push_back(dynamic_cast<const KdDbCurve&>(*piece).geometry().length());
    EXPECT_THAT(lengths, Pointwise(DoubleNear(1e-9), keptLengths)) << what;
  }
}

class Plot : public ProfileTest {
 protected:
  fs::path PlotFile() const { return GetSingleSheetPath(ProfileFile()); }

  // The lock lasts until the function returns, so the redraw runs under it as well. Without the
  // redraw the entities would still show the former data when a test measures them.
  void ChangeProfile(const auto& change) {
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    change();
    Profile()->Redraw();
  }

  // Cutting a line in pieces keeps the sum of their lengths, so equal sums before and after
  // plotting show that nothing was lost at a cut or drawn on two sheets.
  static double LengthOn(std::string_view layer) {
    double length = 0;
    for (const KdDbCurve* curve : EntitiesOn<KdDbCurve>(layer)) length += curve->geometry().length();
    return length;
  }
};

struct PlotCase {
  const char *size, *verticalScale;
  double vf, paperWidth;
  // Rounded up from body length over sheet length. A2 at 1:1000 offers less than 594 - 85 = 509
  // for 2420, which makes 5. For A4 the margin decides: 125 alone would give 20 sheets, and only
  // the margin makes it 21.
  std::size_t sheets;
};

class PlotOnPaper : public Plot, public testing::WithParamInterface<PlotCase> {};

TEST_P(PlotOnPaper, TheSheetsHoldTheWholeProfileInsideTheirFrames) {
  const auto [size, verticalScale, vf, paperWidth, sheets] = GetParam();
  StartProfile(StraightRoute(12000));
  ChangeProfile([&] {
    ProfileSettings()->sheetSize = GetParam().size;
    ProfileSettings()->verticalScale = GetParam().verticalScale;
    // Keeps the ruler, which starts at 50, equally tall on paper at each scale: 70 m at 1:1000 and
    // 140 m at 1:2000 are both 70 mm.
    ProfileSettings()->rulerMax = 50 + 70 * GetParam().vf;
    Profile()->groundPoints = GroundThrough({{0, 80}, {5000, 90}, {12000, 75}});
    Profile()->pipes = {ElementAt<CEPipe>(11000, "电缆")};
    // Its figures in the curve band are centred 15 mm behind the end of the first sheet at 1:1000 on A2.
    Profile()->right.nodes = {
        {.point = {0, 60}}, {.point = {2570, 80}, .radius = 5000, .l1 = 0}, {.point = {12000, 60}}};
  });
  // The changes above count as modifications. Once they are saved, isModified() further down can
  // only report what the plotting did.
  Play("SAVE");
  const double ground = LengthOn("地面线"), dividers = LengthOn("竖曲线栏目分割线");
  const std::size_t captions = TextsOn("竖曲线栏目头").size(), figures = TextsOn("竖曲线栏目内容").size();
  const KdDbDatabase& profile = Drawing();

  Play("GenVerticalSinglePlot");
  ASSERT_EQ(GetDataKind(), DataKind::FrameCut);
  EXPECT_FALSE(profile.isModified());
  EXPECT_TRUE(PassesAudit(PlotFile()));
  EXPECT_NEAR(LengthOn("地面线"), ground, 1e-6);
  EXPECT_NEAR(LengthOn("竖曲线栏目分割线"), dividers, 1e-6);
  // The captions of the bands are repeated on every sheet, while a figure belongs to one sheet,
  // even if its text lies across a cut.
  EXPECT_EQ(TextsOn("竖曲线栏目头").size(), captions * sheets);
  EXPECT_EQ(TextsOn("竖曲线栏目内容").size(), figures) << "each on the sheet that holds the point it is placed by";
  EXPECT_TRUE(FindText("起点终点文字", "右线设计终点右SSK12+0.000"));
  EXPECT_TRUE(FindText("标尺", "50"));
  EXPECT_EQ(EntitiesOn<KdDbOrdinateDimension>("电力管线").size(), 1);

  std::vector<KdGeExtents> frames;
  // Relies on the order in model space: the frame of a sheet comes first, then what lies on it.
  // Each entity is held against the latest frame, and the frame against itself.
  for (const KdDbEntity* entity : Drawing().modelSpace().entities()) {
    const KdGeExtents box = entity->extents();
    if (dynamic_cast<const KdDbBlockReference*>(entity)) frames.push_back(box);
    ASSERT_TRUE(frames.back().contains(box.minPoint()) && frames.back().contains(box.maxPoint())) << entity->layer;
  }
  ASSERT_EQ(frames.size(), sheets);
  // A sheet is drawn vf times its paper size. For A2 at 1:2000 the second frame begins at (594 +
  // 30) * 2 = 1248 and is 1188 wide.
  EXPECT_NEAR(frames[1].minX, (paperWidth + 30) * vf, 1e-6);
  EXPECT_NEAR(frames[1].width(), paperWidth * vf, 1e-6);
}

// The body is 2400 + 20 vf long. A sheet takes its paper's width less 85 and the margin, times vf.
INSTANTIATE_TEST_SUITE_P(, PlotOnPaper,
                         testing::Values(PlotCase{"A2", "1:1000", 1, 594, 5}, PlotCase{"a2", "1:2000", 2, 594, 3},
                                         PlotCase{"A3", "1:3000", 3, 420, 3}, PlotCase{"A4", "1:1000", 1, 210, 21},
                                         PlotCase{"A1", "1:500", 0.5, 841, 7},
                                         PlotCase{"../a0 加长", "1:1000", 1, 1189, 3}));

TEST_F(Plot, AFailureIsToldAndLeavesNoFile) {
  StartProfile(StraightRoute(2000));
  const struct {
    const char* size;
    double headerWidth;
    const char* why;
  } cases[] = {{"B2", 35, "无法识别图幅"}, {"A5", 35, "无法读取图框模板"}, {"A4", 155, "容纳不下"}};
  // Each pass needs the profile to be current still, as ChangeProfile works on the current
  // drawing. In the last case the header takes 155 of the 210 that A4 is wide.
  for (const auto& failure : cases) {
    ChangeProfile([&] {
      ProfileSettings()->sheetSize = failure.size;
      ProfileSettings()->headerWidth = failure.headerWidth;
    });
    EXPECT_THAT(Play("GenVerticalSinglePlot"), HasSubstr(failure.why));
    EXPECT_FALSE(fs::exists(PlotFile())) << failure.size;
  }
}

TEST_F(Plot, SheetsThatExistAreShownAndNotRebuilt) {
  StartProfile(StraightRoute(2000));
  KdApDocument& profile = *kdDocManagerPtr()->currentDocument();
  // The first command makes the sheets current, so the second one runs in them and is refused.
  EXPECT_THAT(Play("GenVerticalSinglePlot\nGenVerticalSinglePlot"), HasSubstr("当前图形不是纵断面图"));
  const std::string bytes = ReadWholeFile(PlotFile());

  // The first pass finds the sheets open and closes them at its end, so the second finds them only
  // on disk. New grades are laid in each pass to make the sheets out of date.
  for (const char* state : {"open", "closed"}) {
    kdDocManagerPtr()->activateDocument(profile);
    LayGrades({{0, 60}, {2000, 70}});
    EXPECT_THAT(Play("GenVerticalSinglePlot"), HasSubstr("未按当前纵断面重新生成")) << state;
    ASSERT_EQ(kdDocManagerPtr()->currentDocument()->path(), PlotFile()) << state;
    Play("CLOSE");
  }
  EXPECT_EQ(ReadWholeFile(PlotFile()), bytes);
}

}  // namespace
