/*
 * Runs the export commands on plans and profiles and checks the tables they show, the workbooks
 * they write and their answers when there is nothing to export. View takes the variant of a
 * command that shows a table, Exported collects the workbooks that the desktop is told to open,
 * and Answer keeps what is printed after the echo. The expected numbers follow from the geometry
 * of DoubleTrack and from the grades laid on it.
 */
#include "ferrana/cadutil/number_text.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "tests/ferrana/support/profile_test.h"
#include "tests/support/workbooks.h"

namespace {

using testing::HasSubstr;
using Texts = std::vector<std::string>;

// The right line has 600 m of straight, a quarter circle of radius 400 that is 628.319 long, and
// 600 m again. The left one runs 5 m inside with radius 395, so its arc is 620.465 and its length
// 1820.465.
CPlaneRoute DoubleTrack() {
  CPlaneRoute route =
      RouteThrough({{0, 0}, {1000, 0, 400, 0, 0}, {1000, 1000}}, {{0, 5}, {995, 5, 395, 0, 0}, {995, 1000}});
  CPlatform& station = route.platforms.emplace_back();
  station.name = "东站";
  station.stake = 200;
  return route;
}

class ExportCommands : public ProfileTest {
 protected:
  // The sheets of the workbooks that a script has the desktop open.
  std::vector<SheetAsRead> Exported(const std::string& script) {
    // The workbooks are read in the order they were opened, and their sheets form one list.
    constexpr std::string_view kOpen = "open: ";
    std::vector<std::filesystem::path> files;
    for (const std::string& line : SplitFields(Play(script), "\n"))
      if (line.starts_with(kOpen)) files.push_back(line.substr(kOpen.size()));
    return ReadSheets(files);
  }
  // The rows that a command's table view shows.
  std::string View(const std::string& command) { return Play(command + "BySimpleStyle\n@print 113\n@esc"); }
  // What a command prints after its echo. It must open no dialog.
  std::string Answer(const std::string& command) {
    const std::string printed = Play(command);
    // If nothing follows the echo and there is no line break, npos + 1 is 0 and the whole text
    // comes back.
    return printed.substr(printed.find('\n') + 1);
  }

  // The given cells of a sheet, with "|" between them.
  static std::string Cells(const SheetAsRead& sheet, const Texts& addresses) {
    std::string texts;
    for (const std::string& address : addresses) texts += "|" + sheet[address];
    // Cuts off the bar in front of the first text. The list of addresses must not be empty, as
    // substr(1) throws on an empty string.
    return texts.substr(1);
  }
};

TEST_F(ExportCommands, WriteAndShowTheTablesOfAPlan) {
  StartWith(DoubleTrack());
  UpdatePlaneLineBar({.line = PanelLineIndex::Left}, BarVisibility::Show);
  // The first coordinate column holds the drawing's y: at stake 20 the right line is at x 20, y 0
  // and the left one at y 5.
  EXPECT_THAT(View("ExportLineSpace"), HasSubstr("SSK0+20.000\t0.0000\t20.0000\tSSK0+20.000\t5.0000\t20.0000\t5.000"));
  EXPECT_THAT(View("ExportCurveData"), HasSubstr("JD1\t5.0000\t995.0000\t90°0′0″\t90°0′0.0″\t\t左SSK0+600.000"));
  // The panel stands on the left line, yet this row belongs to the right one, whose curve ends at
  // 600 + 628.319.
  EXPECT_THAT(View("ExportStakePosData"), HasSubstr("SSK1+228.319\t400.0000\t1000.0000\t缓直点"));

  // Cancelling the last dialog still yields a workbook, hence three sheets.
  const auto sheets = Exported(
      "ExportLineSpace\n@set 190 40\n@click 确定\nExportCurveData\n@click 确定\nExportStakePosData\n@click 取消");
  ASSERT_EQ(sheets.size(), 3);
  // With 40 records to a page, the first page ends in row 44 and the second starts in row 47. Its
  // first record stands in row 50 and is number 40, counted from 0: 40 × 20 m = 800.
  EXPECT_EQ(Cells(sheets[0], {"A1", "A2", "G3", "G4", "A50"}), "线间距及坐标表|第1页  共3页|线间距|5.000|SSK0+800.000");
  EXPECT_EQ(Cells(sheets[1], {"A1", "E3", "E4", "E7", "D6", "D8", "K3", "L4", "L7", "V3", "V8"}),
            "主线_曲线表|偏      角|左 偏|90°0′0.0″|90°0′0″|0°0′0″|曲线终点坐标|Y|995.0000|交点间距(m)|995.000");
  // This table has 27 records to a page: number 26 closes the first page in row 29, and number 27
  // opens the second in row 35.
  EXPECT_EQ(Cells(sheets[2], {"A1", "D2", "D3", "A29", "A35"}), "桩号坐标表|点类型|起点|SSK0+520.000|SSK0+540.000");
}

TEST_F(ExportCommands, WriteAndShowTheTablesOfAProfile) {
  StartProfile(DoubleTrack(), Side::Left);
  LayGrades({{0, 20}, {600, 26, 5000}, {1400, 18}, {1800, 26}});
  // The grades are 10, -10 and 20 per mille. With radius 5000 the vertical curve at 600 has a
  // tangent of 5000 × 0.02 / 2 = 50, so stake 580 is 30 m into it and loses 30² / 10000 = 0.09
  // from 25.80. Slope lengths are measured along the grade: 600.030 + 800.040 = 1400.070.
  const std::pair<const char*, const char*> views[] = {
      {"ExportPlatform", "2\t东站\tSSK0+200.000\t\t200.000\t0.0000\t200.0000\t\t200.000\t5.0000"},
      {"ExportCurveSlope1", "曲线\tkm\t0.620"},
      {"ExportCurveSlope2", "395\t1\t620.465"},
      {"ExportCurveSlope3", "10≤i＜20\t2\t1400.070"},
      {"ExportSlopeValue", "左1\t左SSK0+600.0000"},
      {"ExportStakeElev", "左SSK0+580.000\t25.8000\t25.7100\t步长点"},
      {"ExportSpecialPtElev", "左SSK1+407.854\t18.0000\t最低点"}};  // past the office chain of 2.5π m
  for (const auto& [command, row] : views) EXPECT_THAT(View(command), HasSubstr(row));

  const auto sheets = Exported(R"(ExportPlatform
                                  @click 确定
                                  ExportCurveSlope
                                  @click 确定
                                  ExportSlopeValue
                                  @click 确定
                                  ExportStakeElev
                                  @click 确定
                                  ExportSpecialPtElev)");
  // ExportCurveSlope fills three sheets and the other four commands one each.
  ASSERT_EQ(sheets.size(), 7);
  // The last cell is the elevation at the station: 20 + 200 × 0.010 = 22.
  EXPECT_EQ(Cells(sheets[0], {"A1", "D3", "E4", "E6", "H3", "J4", "J7", "L3", "L7", "M7"}),
            "车站表|右线|站间距|200.000|左线|中心坐标X|5.0000|线间距|5.000(侧式)|22.0000");
  EXPECT_EQ(Cells(sheets[1], {"A1", "C3", "C6"}), "左线平面特征表|长度|1.820");
  EXPECT_EQ(Cells(sheets[2], {"A1", "E3", "E4"}), "左线曲线统计表|左偏角|90°0′0.00″");
  EXPECT_EQ(Cells(sheets[3], {"A1", "A6", "B6"}), "左线坡度统计表|20≤i＜25|1");
  EXPECT_EQ(Cells(sheets[4], {"A1", "H3", "H6", "H8", "K7"}), "坡度表|设计坡度|10.00|-10.00|25.750");
  EXPECT_EQ(Cells(sheets[5], {"A1", "C3", "C5", "D4"}), "诸桩高程表|轨面高程|20.2000|起点");
  // The highest point is 26 less the curve's 50² / 10000 = 0.25.
  EXPECT_EQ(Cells(sheets[6], {"A1", "B3", "C3", "C4"}), "特殊点高程表|25.7500|最高点|最低点");
}

// The straight between two curves, or a curve and an end, is the spacing of their points less both tangents:
// T = (R + p) tan 22.5° + m gives 1272.661 at R 3000 and l 60, and 449.297 at R 1000 and l 70.
TEST_F(ExportCommands, TheCurveTableGivesTheStraightOfOverlappingCurvesItsSign) {
  // Both bends turn by 45°. The straights are 800 - 1272.661, 848.528 - 1272.661 - 449.297 and
  // 1200 - 449.297, and the first two come out negative because the tangents overlap.
  StartWith(RouteThrough({{0, 0}, {800, 0, 3000, 60, 60}, {1400, 600, 1000, 70, 70}, {2600, 600}}));
  const std::string rows = View("ExportCurveData");
  const Texts straights{"\t-472.661\t800.000\n", "\t-873.430\t848.528\n", "\t750.703\t1200.000\n"};
  for (const std::string& straight : straights) EXPECT_THAT(rows, HasSubstr(straight));

  const auto sheets = Exported("ExportCurveData\n@click 确定");
  ASSERT_EQ(sheets.size(), 1);
  // A record takes two rows in this table, so the values stand two rows apart.
  EXPECT_EQ(Cells(sheets[0], {"U6", "U8", "U10"}), "-472.661|-873.430|750.703");
}

TEST_F(ExportCommands, NeedARouteAndForLineSpacingsBothItsLines) {
  EXPECT_THAT(Answer("ExportLineSpace"), HasSubstr("线路为空！"));
  EXPECT_THAT(Answer("ExportCurveDataBySimpleStyle"), HasSubstr("线路为空！"));
  EXPECT_EQ(Answer("ExportStakePosData"), "");

  StartWith(StraightRoute(50));
  // The panel is set to a left line that the route does not have. Line spacings then give no
  // answer, while the other two tables fall back on the right line.
  UpdatePlaneLineBar({.line = PanelLineIndex::Left}, BarVisibility::Show);
  EXPECT_EQ(Answer("ExportLineSpace"), "");
  EXPECT_THAT(View("ExportCurveData"), HasSubstr("右SSK0+50.000"));
  EXPECT_THAT(View("ExportStakePosData"), HasSubstr("SSK0+50.000\t0.0000\t50.0000\t终点"));

  // At a stake every 20 m this length would need two million rows. It is written straight into the
  // record instead of going through StartWith.
  CPlaneDataSvr(OpenMode::Write)->routes[0]->right = StraightRoute(4e7).right;
  EXPECT_THAT(Answer("ExportStakePosData"), HasSubstr("线路过长"));
}

TEST_F(ExportCommands, NeedTheirKindOfDrawingAndSomethingToReport) {
  const Texts sided{"ExportSlopeValue", "ExportStakeElev", "ExportSpecialPtElevBySimpleStyle"};
  StartSavedPlan(DoubleTrack());
  for (const std::string command : {"ExportPlatform", "ExportCurveSlope", "ExportCurveSlope3BySimpleStyle"})
    EXPECT_THAT(Answer(command), HasSubstr("当前图形不是纵断面图"));

  Play("CreateVerticalRightLine");
  for (const std::string command : {"ExportLineSpace", "ExportCurveData", "ExportStakePosData"})
    EXPECT_THAT(Answer(command), HasSubstr("当前图形不是平面图"));
  EXPECT_EQ(Answer("ExportSpecialPtElev"), "");  // the level line has no inner point

  Profile()->kind = DataKind::Vertical;
  // Without a side these commands answer with nothing, whereas the curve table below still works
  // and takes the right line, with radius 400.
  for (const std::string& command : sided) EXPECT_EQ(Answer(command), "");
  EXPECT_THAT(View("ExportCurveSlope2"), HasSubstr("400\t1\t628.319"));

  Profile()->route = {};
  for (const std::string command : {"ExportPlatform", "ExportCurveSlope"}) EXPECT_EQ(Answer(command), "");
}

}  // namespace
