/*
 * Checks how chainages are generated along a route, how offsets and points are converted into each
 * other, and how the distance to a contour is measured. The first tests call the calculations
 * directly, on straight lines with chain breaks and on curves whose exact points are known. The
 * later ones run the commands that use them, with scripts that press the buttons of their dialogs
 * and print the lists these open. There the stored route and the drawing are examined as well,
 * because showing a result must not change them.
 */
#include <fmt/format.h>

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/entities.h"
#include "ferrana/elements/tools/contour_offset.h"
#include "ferrana/elements/tools/offset_points.h"
#include "ferrana/elements/tools/stake_additions.h"
#include "korvo/editor/output.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/exact_curve.h"
#include "tests/ferrana/support/ferrana_test.h"

namespace {

using testing::HasSubstr;

constexpr char kStepMessage[] = "计算步长太小";

// Like "起点0 20 40'", the stroke standing for the mark.
std::string Listed(const auto& stakes) {
  // Seven significant digits hide rounding noise, so an end at 80 - 1e-9 is listed as 80.
  std::string text;
  for (const CSection& stake : stakes)
    text += fmt::format("{}{}{:.7g}{}", text.empty() ? "" : " ", stake.name, stake.stake, stake.stakeMark ? "'" : "");
  return text;
}

COffsetPoint OffsetRecord(double stake, int mark, double offset, const KdGePoint3d& point = {}) {
  auto record = ElementAt<COffsetPoint>(stake);
  record.stakeMark = mark;
  record.SetOffset(point, offset);
  return record;
}

TEST(StepStakes, StepAlongTheLineAndCountItsChains) {
  // The end of the line replaces a step that lies less than one step before it: with length 180
  // and step 50, 150 is dropped because only 30 remain. A step a full distance away stays, such as
  // 60 before 80, even if 1e-9 is missing. Where the range ends before the line does, nothing is
  // replaced, so 70 stays although the range ends at 75.
  const struct {
    double length, startStake;
    // Steps run along the line and are then turned into chainages. With {50, 25} the line jumps
    // back from 50 to 25, so 60 along it is 25 + 10 = 35. That chainage occurs twice, and its
    // second place is marked; 55 occurs once and has no mark.
    std::vector<ChainAt> chains;
    StakeRange range;
    const char* stakes;
  } cases[] = {
      {85, 0, {}, {0, 85, 20}, "起点0 20 40 60 终点85"},
      {80 - 1e-9, 0, {}, {0, 80, 20}, "起点0 20 40 60 终点80"},
      {21, 0, {}, {0, 21, 5}, "起点0 5 10 15 终点21"},
      {180, 0, {}, {0, 180, 50}, "起点0 50 100 终点180"},
      {15, 0, {}, {0, 15, 20}, "起点0 终点15"},
      {60, 10000, {}, {-5, 1e300, 20}, "起点10000 10020 10040 终点10060"},
      {85, 0, {}, {30, 75, 20}, "30 50 70"},
      {85, 0, {}, {50, 30, 20}, ""},
      {100, 0, {{30, 130}}, {0, 200, 20}, "起点0 20 140 160 180 终点200"},
      {100, 0, {{50, 25}}, {0, 75, 20}, "起点0 20 40 35' 55 终点75"},
      {100, 0, {{90, 50}}, {0, 60, 25}, "起点0 25 50 75 终点60'"},
      {0, 0, {}, {0, 0, 20}, ""},
  };
  for (const auto& [length, startStake, chains, range, stakes] : cases) {
    CPlaneRoute route = StraightRoute(length, chains);
    route.right.startStake = startStake;
    EXPECT_EQ(Listed(GenerateStepStakes(route, range).value()), stakes);
  }
  // Besides steps that are not positive or not finite, a step that would give far too many stakes
  // is refused: 0.002 over 1000 means half a million.
  for (const double step : {0.0, -20.0, 1e-300, 0.002, double{NAN}, double{INFINITY}})
    EXPECT_FALSE(GenerateStepStakes(StraightRoute(1000), {0, 1000, step})) << step;
}

// A quarter turn with R = 300 and l = 40: p = 0.22219, q = 19.99704, T = R + p + q = 320.21922, L = 150π + l.
TEST(StepStakes, IncludeTheMainPointsThatBeginInTheRange) {
  CPlaneRoute route = RouteThrough({{0, 0}, {200, 0, 0}, {1000, 0}, {1000, 1000}});
  route.right.Calc();
  route.fieldChains = FieldChains({{500, 600}});
  // The curve begins at 1000 - 320.2192 = 679.7808 along the line, and the chain from 500 to 600
  // adds 100. At 779.7808 it is just inside the range, which is enough to list all four of its
  // points, even those far beyond 780. With the range ending at 779 none of them appears.
  auto stakes = GenerateStepStakes(route, {0, 780, 5000}).value();
  ComputeStakePoints(route, stakes);

  // The order is that of the result and not that of the chainages: both ends of the curve come
  // before the ends of its transitions.
  const std::pair<const char*, double> expected[] = {{"起点", 0},          {"岔点", 200},
                                                     {"直缓点", 779.7808}, {"缓直点", 1291.0197},
                                                     {"缓圆点", 819.7808}, {"圆缓点", 1251.0197}};
  ASSERT_EQ(stakes.size(), std::size(expected));
  for (std::size_t i = 0; i < stakes.size(); ++i) {
    EXPECT_EQ(stakes[i].name, expected[i].first);
    EXPECT_NEAR(stakes[i].stake, expected[i].second, 1e-3);
  }
  EXPECT_THAT(stakes[3].position, IsAt(1000, 320.2192, 1e-3));
  EXPECT_THAT(stakes[4].position, IsAt(679.7808 + 39.9822, 0.8886, 1e-3));  // l - l³/40R², l²/6R - l⁴/336R³
  EXPECT_EQ(Listed(GenerateStepStakes(route, {0, 779, 5000}).value()), "起点0 岔点200");
}

// The line runs east, and the chainages 480 to 500 occur twice.
TEST(OffsetPoints, ConvertBothWays) {
  // After the break, chainage 480 lies 500 along the line. So 490 with mark 1 is 510 along it, and
  // 700 is 720.
  const CPlaneRoute route = StraightRoute(1000, {{500, 480}});
  const struct {
    double stake;
    int mark;
    double offset;
    KdGePoint3d point;
  } cases[] = {{100, 0, 5, {100, -5}},
               {100, 0, -5, {100, 5}},
               {490, 0, 2, {490, -2}},
               {490, 1, 2, {510, -2}},
               {700, 0, 0, {720, 0}}};
  for (const auto& [stake, mark, offset, point] : cases) {
    // The second record starts with a wrong chainage and offset, 7 and 99, so the conversion must
    // replace both to pass. Positive offsets lie to the right, which is negative y on a line
    // running east.
    std::vector byOffset{OffsetRecord(stake, mark, offset)}, byPoint{OffsetRecord(7, 0, 99, point)};
    PointsFromOffsets(route, byOffset);
    OffsetsFromPoints(route, byPoint);
    for (const COffsetPoint& record : {byOffset[0], byPoint[0]}) {
      EXPECT_EQ(std::tuple(record.stake, record.stakeMark, record.Offset()), std::tuple(stake, mark, offset));
      // Comparing the values can't tell -0.0 from 0.0, so the sign is checked by itself; a point
      // on the line must give a positive zero.
      EXPECT_EQ(std::signbit(record.Offset()), offset < 0);
      EXPECT_THAT(record.OffsetPoint(), IsAt(point.x, point.y));
      EXPECT_THAT(record.position, IsAt(point.x, 0));
    }
  }
}

// Transitions of 40 m into R 300 and of 30 m and 90 m about R 450, at survey coordinates, against the integrated
// clothoid: the point beside the line lies square to it, and leads back to its chainage and offset.
const ExactCurve kTransitionCurves[] = {{{500123.456, 3500234.567}, 0.4, +1, 300, 40, 120, 40},
                                        {{39512345.678, 3456789.012}, 5.1, -1, 450, 30, 200, 90}};

TEST(OffsetPoints, LieSquareToTheTransitions) {
  for (const ExactCurve& exact : kTransitionCurves) {
    CPlaneRoute route;
    route.right = exact.Line();
    // The distances fall into the first transition twice, then into the arc and into the last
    // transition, on both curves. They count from the beginning of the curve, and kApproach turns
    // them into chainages.
    for (const double s : {13.7, 26.2, exact.l1 + 40, exact.Length() - 20.5})
      for (const double offset : {15.0, -12.0, 5.0}) {
        const KdGePoint3d beside = exact.PointAt(s) + exact.TangentAt(s).right() * offset;
        std::vector byOffset{OffsetRecord(ExactCurve::kApproach + s, 0, offset)},
            byPoint{OffsetRecord(7, 0, 99, beside)};
        PointsFromOffsets(route, byOffset);
        OffsetsFromPoints(route, byPoint);
        EXPECT_THAT(byOffset[0].OffsetPoint(), IsAt(beside.x, beside.y, 5e-4)) << s << " at " << offset;
        EXPECT_NEAR(byPoint[0].stake, ExactCurve::kApproach + s, 5e-4) << s << " at " << offset;
        EXPECT_NEAR(byPoint[0].Offset(), offset, 5e-4) << s;
      }
  }
}

// A chainage beyond the line's 1000 leaves the record's point as it was. A record whose point is
// still the origin keeps its chainage and offset, although the origin lies on this line. The other
// record gets chainage 40 and keeps its nonzero mark, hence the stroke.
TEST(OffsetPoints, KeepWhatCannotBeConverted) {
  const CPlaneRoute route = StraightRoute(1000);
  std::vector beyond{OffsetRecord(1200, 0, 5, {3, 4})};
  PointsFromOffsets(route, beyond);
  EXPECT_THAT(beyond[0].OffsetPoint(), IsAt(3, 4));

  std::vector records{OffsetRecord(300, 0, 5), OffsetRecord(0, 2, 0, {40, 1})};
  OffsetsFromPoints(route, records);
  EXPECT_EQ(Listed(records), "300 40'");
  EXPECT_EQ(records[0].Offset(), 5);
}

TEST(ContourOffsets, StepFromTheStartToTheEnd) {
  // Chainage 500 lies 20 along the line, so an end at 45 is chainage 525. Unlike the stakes along
  // a route, 520 stays although the end is only 5 away. An end before the start gives an empty
  // list, while a step that is too small gives no value.
  const ContourStart start{.distance = 20, .stake = 500};
  EXPECT_EQ(Listed(ContourStakes(start, 50 + 1e-9, 10).value()), "500 510 520 530");
  EXPECT_EQ(Listed(ContourStakes(start, 45, 10).value()), "500 510 520 525");
  EXPECT_EQ(Listed(ContourStakes(start, 19, 10).value()), "");
  EXPECT_FALSE(ContourStakes(start, 45, 1e-9));
}

// A quarter circle of radius 100 about the origin, inside a square with sides at ±200 that is open below y = 10.
TEST(ContourOffsets, MeasureAlongTheNormalToTheNearestCrossing) {
  const Alignment line(KdGeCurve::arc({}, 100, 0, kHalfPi));
  const KdGeCurve contour =
      KdGeCurve::polyline({{{200, 10}}, {{200, 200}}, {{-200, 200}}, {{-200, -200}}, {{-200, -10}}});
  // Chainage 510 is 10 along the arc, so the arc starts at 500 and the record's chainage is at
  // 30°. Its normal meets the side x = 200 after 130.94 and, going the other way, the side x =
  // -200 after 330.94. The nearer crossing counts.
  const ContourStart start{.distance = 10, .stake = 510};

  auto record = ElementAt<COffsetPoint>(500 + 100 * kPi / 6);
  ASSERT_TRUE(ComputeOffset(record, line, contour, start));
  EXPECT_NEAR(record.Offset(), 130.9401, 1e-4);  // 200 / cos 30° - 100
  EXPECT_THAT(record.position, IsAt(86.6025, 50));
  EXPECT_THAT(record.OffsetPoint(), IsAt(200, 115.4701));

  // Chainage 700 is 200 along an arc only 157.08 long. At 500 the normal is the x axis, which
  // misses a contour that starts at y = 10. Both fail, and the record keeps its earlier offset.
  record.stake = 700;
  EXPECT_FALSE(ComputeOffset(record, line, contour, start));
  record.stake = 500;
  EXPECT_FALSE(ComputeOffset(record, line, KdGeCurve::line({200, 10}, {200, 200}), start));
  EXPECT_NEAR(record.Offset(), 130.9401, 1e-4);
}

// A contour 12 m beside a route's line, square to its true transition; the normal of a chord meets it millimetres
// away. The tool knows the line by its centre line, on either side of the route.
TEST(ContourOffsets, MeasureSquareToTheTransitionsOfARouteLine) {
  CPlaneData plane;
  CPlaneRoute& route = *plane.routes.at(0);
  route.right = kTransitionCurves[0].Line();
  route.left = kTransitionCurves[1].Line();
  const ContourStart start{.distance = 0, .stake = 1000};
  for (const auto& [exact, centreLine] : {std::pair{&kTransitionCurves[0], route.right.centreLine},
                                          std::pair{&kTransitionCurves[1], route.left.centreLine}}) {
    const Alignment line = ContourLine(&plane, centreLine);
    for (const double s : {13.7, 26.2, exact->Length() - 20.5}) {
      const KdGePoint3d beside = exact->PointAt(s) + exact->TangentAt(s).left() * 12;
      const KdGeVector3d along = exact->TangentAt(s) * 30;
      const KdGeCurve contour = KdGeCurve::line(beside - along, beside + along);
      auto record = ElementAt<COffsetPoint>(1000 + ExactCurve::kApproach + s);
      ASSERT_TRUE(ComputeOffset(record, line, contour, start)) << s;
      EXPECT_THAT(record.OffsetPoint(), IsAt(beside.x, beside.y, 5e-4)) << s;
      // The contour lies to the left and the offset is still +12: it is a plain distance here,
      // whereas in the conversions above a negative offset means the left side.
      EXPECT_NEAR(record.Offset(), 12, 5e-4) << s;
    }
    // A polyline that is no route's centre line is measured square to its chords, which there miss by 7 mm.
    const double s = 26.2;
    const KdGePoint3d beside = exact->PointAt(s) + exact->TangentAt(s).left() * 12;
    const KdGeVector3d along = exact->TangentAt(s) * 30;
    auto record = ElementAt<COffsetPoint>(1000 + ExactCurve::kApproach + s);
    ASSERT_TRUE(ComputeOffset(record, ContourLine(nullptr, centreLine), KdGeCurve::line(beside - along, beside + along),
                              start));
    EXPECT_THAT(record.OffsetPoint(), Not(IsAt(beside.x, beside.y, 2e-3)));
  }
}

class StakeTools : public FerranaTest {
 protected:
  // Control 113 is the list's table; the @esc closes the list and leaves the tool's own dialog
  // open for the next button.
  static std::string ListOf(int button) { return fmt::format("@click {}\n@print 113\n@esc\n", button); }
  // The editor of the new record is always confirmed; `answer` decides only whether the list is
  // confirmed or cancelled.
  static std::string Adding(int button, const std::string& fields, const char* answer) {
    return fmt::format("@click {}\n@click 新增\n{}\n@click 确定\n@click {}\n", button, fields, answer);
  }
  // Without the command's echo.
  std::string Run(const std::string& command, const std::string& script) {
    // The closing @esc is for the tool's dialog, so scripts must leave that one open and close
    // whatever they opened from it.
    const std::string printed = Play(command + "\n" + script + "@esc");
    return printed.substr(printed.find('\n') + 1);
  }
};

TEST_F(StakeTools, ShowStakesAndTheirPoints) {
  CPlaneRoute route = StraightRoute(100, {{50, 25}});
  route.stakeAdditions = {ElementAt<CSection>(10, "井")};
  StartWith(route);

  // The line is 100 long, but the break from 50 to 25 makes its last chainage 75, which the dialog
  // offers as the end of the range.
  EXPECT_EQ(Run("StakeAddMng", "@print 117\n@print 108\n@print 234\n@print 235\n@print 236\n" + ListOf(240)),
            "0\n75\n0\n75\n20\n");
  // From 20 with step 40 the stakes lie 20 and 60 along the line, the second being 25 + 10 = 35
  // with a mark. In the printed points the northing comes first, hence 0 before 60.
  EXPECT_EQ(Run("StakeAddMng", "@set 234 20\n@set 235 60\n@set 236 40\n" + ListOf(237) + ListOf(240)),
            "20.0000\t0\t\n35.0000\t1\t\n"
            "20.0000\t0\t0.0000\t20.0000\t\n35.0000\t1\t0.0000\t60.0000\t\n");
  // The stored stake at 10 is listed although the range ends at 5, since the range limits only the
  // generated ones.
  EXPECT_EQ(Run("StakeAddMng", "@set 235 5\n" + ListOf(239) + ListOf(241) + ListOf(242)),
            "0.0000\t0\t起点\n10.0000\t0\t井\n"
            "10.0000\t0\t0.0000\t10.0000\t井\n"
            "0.0000\t0\t0.0000\t0.0000\t起点\n10.0000\t0\t0.0000\t10.0000\t井\n");
  EXPECT_THAT(StoredRoute().stakeAdditions[0].position, IsAt(0, 0));

  // Stakes are generated once before the step is set to 0. After the refusal the list must no
  // longer show them, or results of an earlier input could be taken for those of the current one.
  const std::string refused =
      Run("StakeAddMng", "@click 237\n@esc\n@set 236 0\n@click 237\n@click 确定\n" + ListOf(240));
  EXPECT_THAT(refused, HasSubstr(kStepMessage));
  EXPECT_THAT(refused, Not(HasSubstr("起点")));
}

TEST_F(StakeTools, KeepConfirmedEditsAndTakeBackOnlyCancelledOnes) {
  StartWith(StraightRoute(1000));
  // Each tool cancels a record at 1, confirms one at 2, opens a conversion and then cancels one at
  // 3. Only the 2 may remain, so a cancel must go back to the last confirmed list and not to the
  // start of the command. The name is the command's first letter.
  for (const auto& [command, edit] : {std::pair("StakeAddMng", 238), {"HoleMng", 244}, {"PierMng", 244}})
    Run(command, Adding(edit, "@set 105 1", "取消") +
                     Adding(edit, fmt::format("@set 105 2\n@set 107 {}", command[0]), "确定") + "@click 241\n@esc\n" +
                     Adding(edit, "@set 105 3", "取消"));

  const CPlaneRoute route = StoredRoute();
  ASSERT_EQ(Listed(route.stakeAdditions) + Listed(route.holes) + Listed(route.piers), "S2H2P2");
  EXPECT_THAT(route.stakeAdditions[0].position, IsAt(2, 0));
  EXPECT_THAT(route.piers[0].OffsetPoint(), IsAt(2, 0));

  // The last command was PierMng; one undo takes its pier away and leaves the hole of the command
  // before it.
  Play("U");
  EXPECT_EQ(Listed(StoredRoute().holes) + Listed(StoredRoute().piers), "H2");
}

TEST_F(StakeTools, ShowConversionsWithoutKeepingThem) {
  CPlaneRoute route = StraightRoute(1000);
  // The offset and the point disagree on purpose. Button 241 goes by the offset and gives the
  // point (100, -5); button 242 goes by the point and gives chainage 300 with offset -8, to the
  // left. The stored chainage must still be 100 afterwards.
  route.holes = {OffsetRecord(100, 0, 5, {300, 8})};
  StartWith(route);
  EXPECT_EQ(Run("HoleMng", ListOf(241)), "100.0000\t0\t\t0.0000\t100.0000\t-5.0000\t100.0000\t5.0000\n");
  EXPECT_EQ(Run("HoleMng", ListOf(242)), "300.0000\t0\t\t0.0000\t300.0000\t8.0000\t300.0000\t-8.0000\n");
  EXPECT_EQ(Listed(StoredRoute().holes), "100");
}

TEST_F(StakeTools, NeedARouteInThePanel) {
  for (const char* command : {"StakeAddMng", "HoleMng", "PierMng"})
    EXPECT_NE(PlayToFailure(command + std::string("\n@click 241")), "");
}

class ContourTool : public StakeTools {
 protected:
  // The contour lies 10 + x / 10 to the right of the line, and ends at x = 45.
  void SetUp() override {
    StakeTools::SetUp();
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    AddPolyline(Drawing(), {{0, 0}, {100, 0}}, 0, "");
    AddPolyline(Drawing(), {{0, -10}, {45, -14.5}}, 0, "");
    // This one is a plain line and no polyline, there to be picked by mistake.
    AddLine({0, 30}, {100, 30});
    Play("ZOOM\nE");
  }

  static std::string Picks(const char* line, const char* start, const char* end, const char* contour) {
    // Each button asks for one pick, so every answer has to follow its own button.
    return fmt::format("@click 242\n{}\n@click 194\n{}\n@click 195\n{}\n@click 193\n{}\n", line, start, end, contour);
  }
};

// Counts the red entities at the moment the prompt for ending the preview is printed, since they
// are gone once the command is over. A count of -1 means that no preview was shown.
class PreviewWatcher final : public KdEdListener {
 public:
  void printed(std::string_view text) override {
    if (text.find("按Esc键结束查看") == text.npos) return;
    redLines = std::ranges::count(kddbWorkingDatabase()->modelSpace().entities(), KdColor::Red, &KdDbEntity::color);
  }
  std::ptrdiff_t redLines = -1;
};

// Chainage 500 is at x = 20, so the steps fall on x = 20 and 40, with offsets 12 and 14, and the
// end at x = 55 is 535. The contour stops at 45, which leaves 535 without an offset and without a
// red line. The picks ended by @esc keep the earlier ones. The added 490 lies before the start, at
// x = 10, and is measured too. Setting 117 to 0 afterwards doesn't renumber the rows.
TEST_F(ContourTool, MeasuresPreviewsAndLeavesNothingBehind) {
  PreviewWatcher watcher;
  const std::string printed =
      Run("ContourOffset", "@set 117 500\n@set 118 20\n" + Picks("70,0", "20,0", "55,0", "20,-12") +
                               Picks("@esc", "@esc", "", "@esc") + Adding(198, "@set 105 490", "确定") +
                               "@set 117 0\n@click 196\n@esc\n" + ListOf(197));
  EXPECT_THAT(printed, testing::EndsWith("\n490.0000\t0\t\t0.0000\t10.0000\t-11.0000\t10.0000\t11.0000\n"
                                         "500.0000\t0\t\t0.0000\t20.0000\t-12.0000\t20.0000\t12.0000\n"
                                         "520.0000\t0\t\t0.0000\t40.0000\t-14.0000\t40.0000\t14.0000\n"
                                         "535.0000\t0\t\t0.0000\t0.0000\t0.0000\t0.0000\t0.0000\n"));
  EXPECT_EQ(watcher.redLines, 3);
  // Just the three entities from SetUp remain, so the preview has removed its lines.
  EXPECT_EQ(EntityCount(), 3);
}

TEST_F(ContourTool, BuildsNothingFromWrongInput) {
  // The last two cases expect no particular message, because an empty text is found in any output:
  // a start picked 5 beside the line, and an end that lies before the start. What counts for them
  // is the missing tab, since each printed row would contain some.
  const std::pair<std::string, const char*> cases[] = {
      {Picks("70,30", "20,0", "55,0", "20,-12") + "@click 196\n", "你选择的线路不是多线段"},
      {Picks("70,0", "20,0", "55,0", "70,30"), "你选择的轮廓不是多线段"},
      {"@set 118 0\n" + Picks("70,0", "20,0", "55,0", "20,-12") + "@click 确定\n", kStepMessage},
      {Picks("70,0", "20,5", "55,0", "20,-12"), ""},
      {Picks("70,0", "55,0", "20,0", "20,-12"), ""},
  };
  for (const auto& [script, message] : cases) {
    const std::string printed = Run("ContourOffset", script + ListOf(197));
    EXPECT_THAT(printed, HasSubstr(message));
    EXPECT_THAT(printed, Not(HasSubstr("\t")));
  }
}

}  // namespace
