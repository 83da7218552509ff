// The item managers, the band manager and the settings of a profile.
#include "ferrana/cadutil/documents.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/editor/input.h"
#include "tests/ferrana/support/profile_test.h"
#include "tests/support/drawings.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Each test starts in the right profile of a double line of 2000, with its plan open behind it and
// one passage at stake 654, the figure by which the dialog of the passages is recognised.
class ProfileDialogs : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    CPlaneRoute route = StraightDoubleRoute(2000, 14);
    route.contacts.emplace_back().stake = 654;
    StartProfile(route);
  }

  static std::vector<std::string> BandHeaders() { return TextsOn(Text(Str::LayerBandHeader)); }
};

// Writes the points as text, so that one comparison covers number, order and values. %g drops
// trailing zeros: a point at 400 with elevation 87.25 becomes "400/87.25 ", with a space at the
// end, and an empty list gives an empty string.
std::string GroundOf(const std::vector<CElevData>& points) {
  std::string text;
  for (const CElevData& point : points) text += fmt::sprintf("%g/%g ", point.stake, point.elevation);
  return text;
}

}  // namespace

TEST_F(ProfileDialogs, EachManagerKeepsItsOwnListOnOKAndRestoresItOnCancel) {
  // The sizes stand in the order of the commands in the loop below, because the iterator moves on
  // by one list with each command. A new manager needs its list and its command at the same
  // position.
  const auto counts = [] {
    const CVerticalDataSvr p(OpenMode::Read);
    return std::vector{p->groundPoints.size(),        p->pipes.size(),         p->parallelPipes.size(),
                       p->pileFoundations.size(),     p->upperLimits.size(),   p->lowerLimits.size(),
                       p->constructionMethods.size(), p->controlPoints.size(), p->roadsAndRivers.size()};
  };
  auto expected = counts();
  auto count = expected.begin();
  for (const std::string command : {"GroundLineMng", "EPipeMng", "ParallelEPipeMng", "StakeDataMng", "StructMaxMng",
                                    "StructMinMng", "ConstructionMethodMng", "ControlPointMng", "RoadRiverMng"}) {
    // A redraw replaces the circle of the first grade point, so a changed id proves that one took
    // place even where the picture looks the same.
    const KdDbObjectId formerCircle = GradePoints()[0].circleId;
    // The first 确定 accepts the new item, the second the manager itself. Comparing all sizes
    // afterwards also shows that no other list was touched.
    Play(command + "\n@click 新增\n@click 确定\n@click 确定");
    *count++ = 1;
    EXPECT_EQ(counts(), expected) << command;
    EXPECT_NE(GradePoints()[0].circleId, formerCircle) << command << " redraws";

    const std::size_t entities = EntityCount();
    Play(command + "\n@click 全部删除\n@click 取消");
    EXPECT_EQ(counts(), expected) << command;
    EXPECT_EQ(EntityCount(), entities) << command;
  }
}

// The profile is made before the plan gets its ground point, so its own list is empty at first.
// Accepting the manager then must not pass that emptiness on to the plan. After a refresh the
// profile holds the point, and deleting it there is a decision of the user that does reach the
// plan.
TEST_F(ProfileDialogs, OnlyAGroundLineThatTheUserEmptiedEmptiesThePlans) {
  KdDbDatabase& plan = FindOpenDocument(PlanFile())->database();
  const auto planGround = [&] { return GroundOf(CPlaneDataSvr(OpenMode::Read, &plan)->routes[0]->rightGroundPoints); };
  // The write server is a temporary that ends with this statement, so it is closed before the
  // commands run. The new point stays at stake 0.
  CPlaneDataSvr(OpenMode::Write, &plan)->routes[0]->rightGroundPoints.emplace_back().elevation = 81;

  Play("GroundLineMng\n@click 确定");
  EXPECT_EQ(planGround(), "0/81 ") << "the profile has not been refreshed yet";
  Play("RefreshVerticalLine\nGroundLineMng\n@click 全部删除\n@click 确定");
  EXPECT_EQ(planGround(), "");
}

TEST_F(ProfileDialogs, ThePassagesOfThePlanAreOnlyShown) {
  EXPECT_THAT(Play("ContactChannelMng\n@print 113\n@click 取消"), HasSubstr("654"));
  EXPECT_FALSE(Drawing().isModified());
  // The failure names the second line of the script, which is the click: the dialog opens but
  // offers no 确定.
  EXPECT_THAT(PlayToFailure("ContactChannelMng\n@click 确定"), testing::StartsWith("2:"));
}

TEST_F(ProfileDialogs, OutsideAProfileNothingOpens) {
  Play("OpenPlaneLine");
  for (const char* command :
       {"RefreshVerticalLine", "AddVerticalNode", "DelVerticalNode", "MoveSlopeLine", "MoveVerticalNode",
        "InsertVerticalNode", "VerticalLineCfg", "FindVerticalNode", "VerticalGetPos", "VerticalGetElev",
        "VerticalCheck", "GroundLineMng", "ContactChannelMng", "VerticaItemMng"})
    EXPECT_THAT(Play(command), HasSubstr("当前图形不是纵断面图")) << command;
  // The command for the bar is the exception: it does not complain outside a profile, but the bar
  // must not show. It may also not have been created at all, which the null test below allows for.
  EXPECT_THAT(Play("ShowVerticalLineBar"), Not(HasSubstr("当前图形")));
  EXPECT_FALSE(g_pVerticalLineBar && g_pVerticalLineBar->isVisible());
}

// Moving, adding and hiding rows must carry along what was typed in them before. The edits are
// played twice, first cancelled and then accepted, and the cancelled run must leave no trace.
TEST_F(ProfileDialogs, TheBandManagerKeepsWhatWasTypedThroughEveryChange) {
  // Rows count from 0; column 0 switches drawing, column 1 is the name and column 2 the height.
  // The first 上移 and the second 下移 meet the end of the list and do nothing. The renamed 配线 goes to
  // row 1, gets its height there, and ends in row 2 once 地质 is put in front. In the same way the
  // row that is switched off moves from 2 to 3.
  const std::string edits = R"(VerticaItemMng
    @click 上移
    @cell 113 0 1 配线
    @click 下移
    @cell 113 1 2 32.5
    @cell 113 2 0
    @cell 113 0 2 tall
    @click 新增
    @cell 113 0 1 地质
    @row 113 15
    @click 下移
    @cell 113 15 1 左轨
    @click 上移
  )";
  const auto before = BandHeaders();
  Play(edits + "@click 取消");
  EXPECT_FALSE(Drawing().isModified());

  Play(edits + "@click 确定");
  std::vector<std::string> expected = before;
  std::ranges::copy(std::array<std::string, 3>{"地质", "右线平面曲线", "配线"}, expected.begin());
  // The hidden band in row 3 has no header, so from there on a header stands one place before its
  // row. 左轨 was named in row 15 and moved up to row 14, which makes it header 13, and the one it
  // passed becomes header 14.
  expected[13] = "左轨";
  expected[14] = before[13];
  EXPECT_EQ(BandHeaders(), expected);
  const auto bands = Profile()->bands;
  // The text "tall" is no number and is stored as 0. The new band comes with a height of 10.
  EXPECT_EQ(std::tie(bands[0].height, bands[1].height, bands[2].height), std::tuple(10, 0, 32.5));
  EXPECT_EQ(std::tie(bands[3].name, bands[3].drawn), std::tuple("右线里程", false));
}

TEST_F(ProfileDialogs, EverySettingReachesItsField) {
  std::string script = R"(VerticalLineCfg
    @set 162 1:2000
    @set 112 1:750
    @set 113 A1
    @set 114 绘制间断网格
    @set 115 Pellham
    @set 116 里程高程
    @set 117 倒里程
    @set 233 1
    @set 140 1
  )";
  // Each control gets its own id plus 0.75, so a value that lands in the wrong field shows which
  // control it came from. Whole-number fields cut the fraction off: 121.75 is stored as 121.
  for (const int id : {121, 122, 123, 133, 163, 164, 132, 138, 166, 167, 168, 129,
                       118, 119, 120, 130, 131, 124, 126, 134, 135, 136, 137, 141})
    script += fmt::sprintf("@set %d %d.75\n", id, id);
  Play(script + "@click 取消");
  EXPECT_FALSE(Drawing().isModified());
  Play(script + "@click 确定");

  const CVerticalConfig c = *ProfileSettings();
  EXPECT_EQ(c.horizontalScale + " " + c.verticalScale + " " + c.sheetSize, "1:2000 1:750 A1");
  EXPECT_EQ(std::tie(c.gridMode, c.convention, c.gradeEntryMode, c.risingStakes),
            std::tuple(GridMode::Interrupted, DrawingConvention::Pellham, GradeEntryMode::ByElevation, false));
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ((std::vector{c.showNodeNumbers, c.elevationAtGradePoints, c.elevationAtHundreds, c.stripTrailingZeros}),
            (std::vector{true, false, true, false}));
  EXPECT_EQ((std::vector{c.coverLength, c.railBeddingHeight, c.groundDecimals, c.railDecimals, c.curveDecimals,
                         c.gradeLengthDecimals, c.gradeDecimals}),
            (std::vector{121, 132, 118, 119, 120, 130, 131}));
  EXPECT_EQ((std::vector{c.originX, c.originY, c.curveCondition, c.minGradeLength, c.maxGrade, c.flagLength,
                         c.rulerSpacing, c.rulerMin, c.rulerMax, c.rulerToTopBorder}),
            (std::vector{122.75, 123.75, 133.75, 163.75, 164.75, 138.75, 166.75, 167.75, 168.75, 129.75}));
  // The last value, 2.5, is set by no line of the script and must come through unchanged.
  EXPECT_EQ((std::vector{c.headerWidth, c.headerToFrame, c.headerToBody, c.bodyToFrame, c.bodyTextHeight,
                         c.headerTextHeight, c.largeAnnotationTextHeight, c.annotationTextHeight}),
            (std::vector{124.75, 126.75, 134.75, 135.75, 136.75, 137.75, 141.75, 2.5}));

  // At 1:2000 the end of the line, 2000 m along, is drawn at 2000 / 2 = 1000.
  EXPECT_NEAR(EntitiesOn<KdDbCircle>(Text(Str::LayerVerticalNode)).back()->center.x, 1000, 1e-6) << "redrawn";
  EXPECT_THAT(Play("VerticalLineCfg\n@print 117\n@esc"), HasSubstr("倒里程"));
}

// 确定 is clicked twice and then 取消, which works only if the dialog is still there after each
// refusal. Infinite and not-a-number input parses as a number and so needs its own refusal, as do
// a scale with a zero or negative part and a whole number above 32767.
TEST_F(ProfileDialogs, UnusableSettingsKeepTheDialogOpen) {
  for (const auto& [edit, complaint] : {std::pair{"162 1:0", "横向比例尺无效"},
                                        {"162 1:inf", "横向比例尺无效"},
                                        {"162 1e300:1", "横向比例尺无效"},
                                        {"168 1e308", "之间的数字"},
                                        {"112 -1:500", "纵向比例尺无效"},
                                        {"166 0", "标尺间距"},
                                        {"164 0", "最大坡度"},
                                        {"164 -40", "最大坡度"},
                                        {"167 500", "最大刻度"},
                                        {"166 nan", "请输入一个数字"},
                                        {"121 70000", "32767"}})
    EXPECT_THAT(Play(fmt::sprintf("VerticalLineCfg\n@set %s\n@click 确定\n@click 确定\n@click 取消", edit)),
                HasSubstr(complaint));
  EXPECT_FALSE(Drawing().isModified());
}

// What another program or a damaged file stored, and the dialog would refuse, must neither spoil the sheet nor be kept.
TEST_F(ProfileDialogs, SettingsThatTheDialogRefusesAreReadAsTheirDefaultsWithOneLine) {
  // Counted before the settings are spoilt, for comparison with the sheet after it has been opened
  // again.
  const std::size_t sound = EntityCount();
  {
    // The values are written past the checks of the dialog. The server lives in a block of its own
    // so that it is closed before the drawing is saved.
    const CVerticalConfigSvr settings = ProfileSettings();
    settings->rulerMin = -std::numeric_limits<double>::infinity();
    settings->headerTextHeight = std::nan("");
    settings->verticalScale = "1:0";
    settings->maxGrade = 0;
  }
  const std::string printed = Play("SAVE\nCLOSE\nOPEN\n@file " + ProfileFile().string());
  const std::string line =
      "纵断面设置中有对话框不接受的值，已改用默认值：标尺最小刻度(-inf)、表头字高(nan)、纵向比例尺、最大坡度";
  EXPECT_THAT(printed, HasSubstr(line));
  // The first and the last occurrence are the same, so the line was printed once. Were it absent,
  // both searches would fail alike, which is why its presence is checked before.
  EXPECT_EQ(printed.find(line), printed.rfind(line)) << printed;

  const CVerticalConfig defaults;
  {
    const CVerticalConfigSvr settings(OpenMode::Read);
    EXPECT_EQ(std::tuple(settings->rulerMin, settings->headerTextHeight, settings->verticalScale, settings->maxGrade),
              std::tuple(defaults.rulerMin, defaults.headerTextHeight, defaults.verticalScale, defaults.maxGrade));
  }
  // The dialog shows the defaults and accepts them, so the replaced values satisfy its own checks.
  EXPECT_THAT(Play("VerticalLineCfg\n@print 167\n@print 137\n@click 确定"), testing::EndsWith("\n50\n4\n"));
  EXPECT_EQ(EntityCount(), sound);
}

// The right line's ground is edited while the plan is open, the left line's after it was closed.
TEST_F(FerranaTest, ADesignerWorksFromThePlanThroughBothProfiles) {
  const auto addGround = [](int stake, double elevation) {
    return fmt::sprintf("GroundLineMng\n@click 新增\n@set 108 %d\n@set 128 %g\n@click 确定\n@click 确定\n", stake,
                        elevation);
  };
  StartWith(StraightDoubleRoute(2000, 14));
  // The ground points are entered out of order, 900 before 100, and come back sorted by stake. At
  // 5 m to the drawing unit the new grade point at x = 160 stands at stake 800. The last manager
  // is cancelled and must not take the points away again.
  Play("SAVEAS\n@file plan.dxf\n@click 102.117\nInsertVerticalNode\n160,67\n@esc\n" + addGround(900, 88.5) +
       addGround(100, 86) + "GroundLineMng\n@click 全部删除\n@click 取消\nSAVE\n@click 108.120");
  EXPECT_EQ(GroundOf(StoredRoute().rightGroundPoints), "100/86 900/88.5 ");
  // The ground has reached the open plan but not its file, so the plan waits for the user's own
  // save.
  EXPECT_TRUE(Drawing().isModified());

  // Saving and closing the plan first makes the ground of the left line go to the file. The 3
  // typed in the bar is a grade per thousand: over 2000 it raises the end by 6, to the 81 expected
  // below.
  Play("SAVE\nCLOSE\n@click 108.119\nShowVerticalLineBar\n@set 108.107 终点\n@set 108.111 3\n" + addGround(400, 87.25) +
       "RefreshVerticalLine\nSAVE");
  ASSERT_FALSE(FindOpenDocument(folder_ / "plan.dxf"));
  EXPECT_EQ(Profile()->groundPoints.size(), 1);
  // The left profile also keeps the grade points of the right line, which the refresh took over
  // from the other profile.
  EXPECT_THAT(Profile()->right.nodes.at(1).point, IsAt(800, 67));

  Play("@click 108.118\nRefreshVerticalLine\nSAVE");
  EXPECT_THAT(Profile()->left.nodes.at(1).point, IsAt(2000, 81));
  // Opens the plan from its file again, so both grounds are read as they were stored.
  Play("@click 108.120");
  EXPECT_EQ(GroundOf(StoredRoute().leftGroundPoints), "400/87.25 ");
  EXPECT_EQ(GroundOf(StoredRoute().rightGroundPoints), "100/86 900/88.5 ");
  for (const char* file : {"plan.dxf", "plan_主线_右线_纵断面.dxf", "plan_主线_左线_纵断面.dxf"})
    EXPECT_TRUE(PassesAudit(folder_ / file));
}
