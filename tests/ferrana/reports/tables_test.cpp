// The texts of the report tables, against hand calculations. A row is written with "|" between its cells.
#include <fmt/ranges.h>

#include <gtest/gtest.h>
#include <numbers>

#include "ferrana/profile/model/grade_line.h"
#include "ferrana/reports/tables/plane_tables.h"
#include "ferrana/reports/tables/profile_tables.h"
#include "ferrana/reports/tables/statistics_tables.h"
#include "tests/ferrana/support/profile_test.h"

namespace {

using Texts = std::vector<std::string>;

// The default pattern is empty and is found in every text, so the whole table comes back. The
// search runs over the joined text, so a "|" in the pattern ties it to the edge of a cell, as in
// "|25.5000|25.5000|竖曲线".
Texts Rows(const TextTable& table, std::string_view containing = "") {
  Texts rows;
  for (const TableRow& row : table.rows)
    if (std::string text = fmt::to_string(fmt::join(row, "|")); text.find(containing) != std::string::npos)
      rows.push_back(std::move(text));
  return rows;
}

// A column can hold fewer texts than the table has rows: bearings and grades belong to the
// stretches between points, so three nodes give two. at() throws for a missing index, so even a
// table without rows must have its columns.
Texts Column(const TextTable& table, std::size_t index) { return table.InColumns().columns.at(index); }

// Takes the route by value, so a test can pass a temporary and get back both lines with their
// curves and lengths worked out.
CPlaneRoute Computed(CPlaneRoute route) {
  route.right.Calc();
  route.left.Calc();
  return route;
}

// East, then a quarter circle to the north: 628.3185 m on the right line and 620.4645 m on the left one, 5 m inside.
// The count starts at 1+000 and skips 10 m at 1+300.
CPlaneRoute QuarterTurn() {
  // Points are given as east, north, but the tables print north first. The left line ends at north
  // 900, 100 m short of the right one.
  CPlaneRoute route =
      RouteThrough({{0, 0}, {1000, 0, 400, 0, 0}, {1000, 1000}}, {{0, 5}, {995, 5, 395, 0, 0}, {995, 900}});
  route.right.startStake = route.left.startStake = 1000;
  route.left.stakePrefix = "ZK";
  route.fieldChains = FieldChains({{1300, 1310}});
  return Computed(std::move(route));
}

// For 50 m the rows are 0, 20 and the end; 40 is left out, being only 10 m from it. At 40 m
// neither table lists the end, and at 15 m the spacing table has just the end and the stake table
// just the start. A length of zero, or one that would need two million steps, gives no rows.
TEST(PlaneTables, SampleEveryTwentyMetres) {
  const struct {
    double length;
    Texts spacings, stakes, types;
  } cases[] = {
      {50, {"0+0.000", "0+20.000", "0+50.000"}, {"0+0.000", "0+20.000", "0+50.000"}, {"起点", "", "终点"}},
      {40, {"0+0.000", "0+20.000"}, {"0+0.000", "0+20.000"}, {"起点", ""}},
      {15, {"0+15.000"}, {"0+0.000"}, {"起点"}},
      {0},
      {4e7},
  };
  for (const auto& [length, spacings, stakes, types] : cases) {
    CPlaneRoute route = StraightDoubleRoute(length, 5);
    // Without the prefix the chainages of both tables read alike, as "0+20.000".
    route.right.stakePrefix = "";
    EXPECT_EQ(Column(BuildLineSpaceTable(route, {}), 0), spacings) << length;
    EXPECT_EQ(Column(BuildStakePosTable(route), 0), stakes) << length;
    EXPECT_EQ(Column(BuildStakePosTable(route), 3), types) << length;
  }
}

TEST(PlaneTables, LineSpacingFollowsThePerpendicularAsFarAsTheLeftLineGoes) {
  // Rows are 20 m apart on the right line, so row 16 is 320 m along. That is past the break at 300
  // m, hence 1000 + 320 + 10 = 1+330.
  const Texts rows = Rows(BuildLineSpaceTable(QuarterTurn(), {}));
  EXPECT_EQ(rows.at(16), "SSK1+330.000|0.0000|320.0000|ZK1+330.000|5.0000|320.0000|5.000");
  // Half a radian into the curve.
  EXPECT_EQ(rows.at(40), "SSK1+810.000|48.9670|791.7702|ZK1+807.500|53.3549|789.3731|5.000");
  // Row 86 lies 1720 m along the right line, opposite north 891.68 on the left one. The next would
  // be opposite 911.68, beyond the left line's end at 900, so the table stops here.
  EXPECT_EQ(rows.back(), "SSK2+730.000|891.6815|1000.0000|ZK2+722.146|891.6815|995.0000|5.000");
}

TEST(PlaneTables, CurveElementsOfEitherLine) {
  CPlaneRoute route = QuarterTurn();
  // Left over from a time when the line went on, and given by the settings when the line began.
  route.right.nodes.back().curve.t1 = 77;
  // Neither end is a curve, so the radius, transitions and tangent set here must stay out of the
  // first and last rows, whose element cells are expected blank.
  for (CPlaneNode* end : {&route.right.nodes.front(), &route.right.nodes.back()}) {
    end->radius = 300;
    end->l1 = end->l2 = 40;
  }
  const TextTable right = BuildCurveDataTable(route, {}, Side::Right);
  EXPECT_EQ(right.title, "主线_曲线表");
  // As in the drawing, 2238.31853 is first rounded to a tenth of a millimetre.
  EXPECT_EQ(Rows(right),
            (Texts{"起点|0.0000|0.0000||||右SSK1+0.000|0.0000|0.0000|右SSK1+0.000|0.0000|0.0000|"
                   "|||||||||",
                   "JD1|0.0000|1000.0000|90°0′0″|90°0′0.0″||右SSK1+610.000|0.0000|600.0000|右SSK2+238.318|400.0000|"
                   "1000.0000|400|0.000|0.000|400.000|400.000|165.685|628.319||600.000|1000.000",
                   "终点|1000.0000|1000.0000|0°0′0″|||右SSK2+838.318|1000.0000|1000.0000|右SSK2+838.318|1000.0000|"
                   "1000.0000|||||||||600.000|1000.000"}));
  // Column 3 is the bearing of the leg that arrives at a node. The first node has none, so its
  // blank cell is not part of the column.
  EXPECT_EQ(Column(right, 3), (Texts{"90°0′0″", "0°0′0″"}));
  EXPECT_EQ(Column(BuildCurveDataTable(route, {}, Side::Left), 9),
            (Texts{"左ZK1+0.000", "左ZK2+230.465", "左ZK2+730.465"}));
}

// Right turns fill column 5 and leave column 4, that of left turns, blank. The node of radius 0 is
// numbered as a fork, so the next curve is JD2 and not JD3.
TEST(PlaneTables, CurveElementsOfRightTurnsAndForksWithoutChainagesOffTheLine) {
  CPlaneRoute route = Computed(RouteThrough({{0, 0}, {0, 900}, {900, 900, 0}, {1800, 0}, {900, -900}}));
  // Moves the start of the curve 1 m off the line. No chainage belongs to such a point, so its
  // cell, number 6, must be blank.
  route.right.nodes[1].curve.zh.x += 1;
  const TextTable table = BuildCurveDataTable(route, {}, Side::Right);
  EXPECT_EQ(Column(table, 0), (Texts{"起点", "JD1", "CD1", "JD2", "终点"}));
  EXPECT_EQ(Column(table, 3), (Texts{"0°0′0″", "90°0′0″", "135°0′0″", "225°0′0″"}));
  EXPECT_EQ(Column(table, 4), Texts(5));
  EXPECT_EQ(Column(table, 5), (Texts{"", "90°0′0.0″", "45°0′0.0″", "90°0′0.0″", ""}));
  EXPECT_EQ(table.rows[1][6], "");
}

// R 450 turning by 45° between transitions of 30 m and 90 m: JD lies 37.528 m from the circle, worked by hand with
// the shifts 0.08333 and 0.74973 of both transitions; that of the entry alone would give 37.167.
TEST(PlaneTables, TheExternalDistanceOfUnequalTransitionsReachesTheCircle) {
  // The second leg is 1000 m long and heads 45° to the right of the first.
  const double side = 1000 / std::numbers::sqrt2;
  const CPlaneRoute route = Computed(RouteThrough({{0, 0}, {1000, 0, 450, 30, 90}, {1000 + side, -side}}));
  EXPECT_EQ(BuildCurveDataTable(route, {}, Side::Right).rows.at(1).at(17), "37.528");
}

TEST(PlaneTables, StakesOfASingleTrackIncludeItsMainPoints) {
  // p = 0.3749 and m = 29.9944, so T = 430.3693; the transition ends 59.9663 m on and 1.4994 m aside.
  CPlaneRoute route = Computed(RouteThrough({{0, 0}, {1000, 0, 400, 60, 60}, {1000, 1000, 0}, {1100, 1100}}));
  // The count falls back by 10 m at 300, so the point 569.6307 m along reads 0+559.631.
  route.fieldChains = FieldChains({{300, 290}});
  EXPECT_EQ(Rows(BuildStakePosTable(route), "点"),
            (Texts{"SSK0+0.000|0.0000|0.0000|起点", "SSK0+559.631|0.0000|569.6307|直缓点",
                   "SSK0+619.631|1.4994|629.5970|缓圆点", "SSK1+187.949|370.4030|998.5006|圆缓点",
                   "SSK1+247.949|430.3693|1000.0000|缓直点", "SSK1+817.580|1000.0000|1000.0000|岔点",
                   "SSK1+959.001|1100.0000|1100.0000|终点"}));
  // 600 m along is a multiple of 20 and also the start of a curve without transitions. The step
  // and both main points keep a row each, the step first.
  EXPECT_EQ(Rows(BuildStakePosTable(QuarterTurn()), "SSK1+610"),
            (Texts{"SSK1+610.000|0.0000|600.0000|", "SSK1+610.000|0.0000|600.0000|直缓点",
                   "SSK1+610.000|0.0000|600.0000|缓圆点"}));
}

// 2 km of double track that starts at 1+000 and skips 10 m at 1+500. The grades are +10, -10 and +20 per mille, with
// a curve at the crest: T = 50 and E = 0.25.
class ProfileTables : public testing::Test {
 protected:
  ProfileTables() {
    profile_.route = StraightDoubleRoute(2000, 15, {{1500, 1510}});
    profile_.route.right.startStake = profile_.route.left.startStake = 1000;
    Lay({{0, 20}, {600, 26, 5000}, {1400, 18}, {2000, 30}});
  }

  // The grade line is computed from the chainage of the profile's own side as it stands at the
  // call. A test that needs other grades on another route or side therefore sets those first and
  // calls this last. Clearing comes first because the constructor has already laid a set of
  // points.
  void Lay(const std::vector<GradePointAt>& points) {
    CVerticalLine& line = profile_.OwnLine();
    line.ClearNodes();
    for (const auto& [x, y, radius] : points) line.nodes.push_back({.point = {x, y}, .radius = radius, .l1 = 0});
    ComputeGradeLine(line, profile_.ChainageOf(profile_.OwnSide()), config_.HorizontalFactor());
  }

  // Callers use the returned reference at once to set further fields, before another station is
  // added.
  CPlatform& AddStation(const std::string& name, double stake) {
    CPlatform& station = profile_.route.platforms.emplace_back();
    station.name = name;
    station.stake = stake;
    return station;
  }

  CVerticalData profile_{DataKind::RightVertical};
  CVerticalConfig config_;
};

TEST_F(ProfileTables, Stations) {
  AddStation("甲", 1200).type = PlatformType::Island;
  AddStation("乙", 2410);
  // The line ends at 3+010, so this chainage is not on it. The station keeps its numbered row with
  // blank measurements, and the distance to the end skips it: 2000 - 1400 = 600.
  AddStation("线外", 3500);
  // 200 m up a grade of 10 per mille gives 22 for the first station; the second stands on the
  // level stretch at 20. Both are clear of the vertical curve around 600.
  Lay({{0, 20}, {600, 26, 5000}, {1200, 20}, {2000, 20}});
  EXPECT_EQ(Rows(BuildPlatformTable(profile_, config_)),
            (Texts{"1|起点|SSK1+0.000|||0.0000|0.0000|||15.0000|0.0000|15.000|",
                   "2|甲|SSK1+200.000||200.000|0.0000|200.0000||200.000|15.0000|200.0000|15.000(岛式)|22.0000",
                   "3|乙|SSK2+410.000||1200.000|0.0000|1400.0000||1200.000|15.0000|1400.0000|15.000(侧式)|20.0000",
                   "4|线外|SSK3+500.000||||||||||",
                   "5|终点|SSK3+10.000||600.000|0.0000|2000.0000||600.000|15.0000|2000.0000|15.000|"}))
      << "1400 m and 200 m along the line, with the skipped 10 m between them; the end counts from 乙";
}

TEST_F(ProfileTables, StationsOnARepeatedChainageAndOnSingleTrack) {
  profile_.route = StraightDoubleRoute(2000, 15, {{500, 480}});
  // Chainage 490 occurs twice, at 490 m and, after the count falls from 500 to 480, at 510 m. The
  // mark 1 selects the second place.
  AddStation("甲", 490).stakeMark = 1;
  const TableRow row = BuildPlatformTable(profile_, config_).rows.at(1);
  EXPECT_EQ(row[6], "510.0000");
  EXPECT_EQ(row[10], "510.0000");
  EXPECT_EQ(row[8], "510.000") << "along the left line too";

  // 20 + 510 m at 10 per mille.
  profile_.route.left = {};
  // Without a left line the cells 7 to 11, its distances and coordinates and the track spacing,
  // are blank.
  EXPECT_EQ(Rows(BuildPlatformTable(profile_, config_)).at(1),
            "2|甲|SSK0+490.000||510.000|0.0000|510.0000||||||25.1000");
}

TEST_F(ProfileTables, Grades) {
  config_.gradeDecimals = 1;
  // Lengths are measured along the slope: 600 m with a rise of 6 m gives 600.030. The tangent of
  // 50 m is laid off along the slope too and covers 49.9975 m of chainage, hence 1+560.0025. With
  // radius 0 the curve's start and end fall on the grade point.
  EXPECT_EQ(Rows(BuildSlopeValueTable(profile_, config_)),
            (Texts{"起点|右SSK1+0.0000||||||||20.000|20.000",
                   "右1|右SSK1+610.0000|右SSK1+560.0025|右SSK1+659.9975|5000|50.00|0.25|10.0|600.030|26.000|25.750",
                   "右2|右SSK2+410.0000|右SSK2+410.0000|右SSK2+410.0000|0|0.00|0.00|-10.0|800.040|18.000|18.000",
                   "终点|右SSK3+10.0000||||||20.0|600.120|30.000|30.000"}));

  Lay({{0, 20}, {600, 26, 5000}, {700, 25}, {2000, 38}});
  auto& nodes = profile_.OwnLine().nodes;
  nodes[2].curve.zh = nodes[1].curve.hz;  // two curves that touch
  profile_.route = {};
  const TextTable table = BuildSlopeValueTable(profile_, config_);
  // The grades come from the points alone, so they survive without a route, while every chainage
  // in column 1 is blank.
  EXPECT_EQ(Column(table, 7), (Texts{"10.0", "-10.0", "10.0"}));
  EXPECT_EQ(Column(table, 1), Texts(4));
}

TEST_F(ProfileTables, StakeElevationsPastABrokenChain) {
  const TextTable table = BuildStakeElevTable(profile_, config_);
  // This is 580 m along, 30 m into the curve: 25.8 less 30² / (2 × 5000) = 0.09.
  EXPECT_EQ(Rows(table, "1+590"), Texts{"右SSK1+590.000|25.8000|25.7100|步长点"});
  EXPECT_EQ(Rows(table, "1+610"),
            (Texts{"右SSK1+610.000|26.0000|25.7500|步长点", "右SSK1+610.000|26.0000|25.7500|变坡点"}));
  // The pattern stops before the last word, so it finds the start and the end of the curve, both
  // 0.5 m below the grade point.
  EXPECT_EQ(Rows(table, "|25.5000|25.5000|竖曲线").size(), 2);
  EXPECT_EQ(Rows(table, "2+410").back(), "右SSK2+410.000|18.0000|18.0000|变坡点");
  // The steps from 0 to 540 m fill rows 0 to 27, so the curve's start near 550 m comes next, in
  // order along the line.
  EXPECT_EQ(table.rows.at(28).back(), "竖曲线起点");
}

TEST_F(ProfileTables, StakeElevationsOfTheLeftLineAreEmptyBeyondItsGrades) {
  profile_.kind = DataKind::LeftVertical;
  profile_.route = QuarterTurn();
  // The grades stop at 1000 m, between the two main points checked below at 600 m and 1220.46 m.
  Lay({{0, 20}, {1000, 30}});
  const TextTable table = BuildStakeElevTable(profile_, config_);
  EXPECT_EQ(Rows(table, "直缓点"), Texts{"左ZK1+610.000|26.0000|26.0000|直缓点"});
  EXPECT_EQ(Rows(table, "缓直点"), Texts{"左ZK2+230.465|||缓直点"});
  EXPECT_EQ(Rows(table).back(), "左ZK2+730.465|||终点");
}

// Only points between the ends count: in the first case the end at 30 is higher than the crest.
// The crest is taken on its curve, 25.75 and not 26. Of equal heights the later is the highest and
// the earlier the lowest, and a single remaining point gets no label.
TEST_F(ProfileTables, HighestAndLowestPoints) {
  const struct {
    std::vector<GradePointAt> points;
    Texts rows;
  } cases[] = {
      {{{0, 20}, {600, 26, 5000}, {1400, 18}, {1700, 19}, {2000, 30}},
       {"右SSK1+610.000|25.7500|最高点", "右SSK2+410.000|18.0000|最低点"}},
      {{{0, 20}, {100, 22}, {300, 22}, {2000, 20}}, {"右SSK1+300.000|22.0000|最高点", "右SSK1+100.000|22.0000|最低点"}},
      {{{0, 20}, {100, 22}, {300, 22}, {300, 25}, {2000, 20}}, {"右SSK1+100.000|22.0000|"}},  // a step has no elevation
      {{{0, 20}, {2000, 30}}},
      {},
  };
  for (const auto& [points, rows] : cases) {
    Lay(points);
    EXPECT_EQ(Rows(BuildSpecialPtElevTable(profile_, config_)), rows);
  }
}

TEST_F(ProfileTables, CurveStatistics) {
  // Straight track has no curves to take a share of, so the percentage is "/".
  EXPECT_EQ(Rows(BuildCurveStatisticsTable(profile_)), Texts{"合计|0|0.000|/||"});

  // Three quarter circles, of 550π m together, and 1,800 m of straights.
  profile_.kind = DataKind::LeftVertical;
  profile_.route = Computed(
      RouteThrough({}, {{0, 0}, {1000, 0, 400, 0, 0}, {1000, 1000, 400, 0, 0}, {2000, 1000, 300, 0, 0}, {2000, 0}}));
  const TextTable curves = BuildCurveStatisticsTable(profile_);
  EXPECT_EQ(curves.title, "左线曲线统计表");
  // Rows are grouped by radius in rising order, though the line meets R 300 last. The last two
  // cells add up left and right turns separately; the two curves of R 400 turn opposite ways.
  EXPECT_EQ(Rows(curves), (Texts{"300|1|471.239|27.27%||90°0′0.00″", "400|2|1256.637|72.73%|90°0′0.00″|90°0′0.00″",
                                 "合计|3|1727.876|100.00%|90°0′0.00″|180°0′0.00″"}));
  EXPECT_EQ(Rows(BuildPlaneFeatureTable(profile_)),
            (Texts{"曲线|km|1.728|48.98%", "直线|km|1.800|51.02%", "合计|km|3.528|100.00%"}));
}

TEST_F(ProfileTables, GradeStatistics) {
  // In doubles the first grade comes out just below 10 per mille. A vertical step and a repeated point follow the last.
  Lay({{0, 0.4}, {100, 1.4}, {300, -8.6}, {700, -8.6}, {700, -6.6}, {700, -6.6}});
  const Texts rows = Rows(BuildGradeStatisticsTable(profile_));
  // The checks below index up to row 9, so a shorter table has to end the test here.
  ASSERT_EQ(rows.size(), 10);
  EXPECT_EQ(rows[0], "0≤i＜10|1|400.000|56.96%");
  EXPECT_EQ(rows[1], "10≤i＜20|1|100.005|14.24%");
  EXPECT_EQ(rows[8], "48≤i＜50|0|0.000|/");
  // The fall of 50 per mille counts by its size, 200.250 m along the slope, and the vertical step
  // adds 2 m. The repeated point has no length and is not counted.
  EXPECT_EQ(rows[9], "i≥50|2|202.250|28.80%");
}

}  // namespace
