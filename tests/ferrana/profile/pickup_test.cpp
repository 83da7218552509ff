/*
 * These tests follow ground elevations from a survey drawing to the stored route. Samples are
 * collected from points, texts or block references, a tree finds the nearest ones, and a place
 * every hundred metres along a line gets an elevation and a remark from them. The first tests call
 * these steps directly with small, hand-made data. The Pickup tests run the whole dialog by
 * script, where a list is extracted first and is written to the route when the dialog is
 * confirmed.
 */
#include <random>

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/profile/pickup/line_elevations.h"
#include "ferrana/profile/pickup/sample_tree.h"
#include "ferrana/profile/pickup/samples.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/support/sketch.h"

namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using Points = std::vector<KdGePoint3d>;

constexpr char kFewSamples[] = "采样点过少，需检查", kZeroSample[] = "采样点高程有0值的，需检查",
               kSteep[] = "坡率过大，需检查";

std::vector<CElevData> Extract(const CPlaneRoute& route, const Points& samples) {
  return ExtractLineElevs(route.RightChainage(), samples, [](int) {});
}

// Whole coordinates make many samples equally near.
TEST(SampleTree, FindsWhatSortingAllSamplesFinds) {
  // The default seed gives the same samples in each run, so a failure can be repeated.
  std::mt19937 random;
  const auto somewhere = [&] { return KdGePoint3d{39e6 + random() % 200, 4e6 + random() % 20}; };
  Points samples;
  // 1000 samples share 4000 places, so some coincide in plan. The index as Z tells them apart when
  // the results are compared.
  for (int i = 0; i < 1000; ++i) samples.push_back(somewhere() + kZAxis * i);
  const SampleTree tree(samples);

  for (int i = 0; i < 100; ++i) {
    // Odd rounds shift the point 30 north, out of the strip of 20 that holds the samples, so that
    // searches from outside are covered as well.
    const KdGePoint3d point = somewhere() + kYAxis * (i % 2 * 30);
    Points sorted = samples;
    // Distance counts in plan only, or the Z of up to 999 would decide. The stable sort leaves
    // equally near samples in their original order, and the tree has to return them in that order
    // too.
    std::ranges::stable_sort(sorted, {}, [&](const KdGePoint3d& sample) { return point.distanceTo(sample.inPlan()); });
    sorted.resize(10);
    ASSERT_EQ(tree.Nearest(point, 10), sorted);
  }
}

TEST(Samples, ComeFromTheChosenEntitiesAndLieWhereTheyAreShown) {
  Sketch sketch;
  const KdDbObjectId symbol = sketch.NewBlock(), survey = sketch.NewBlock();
  sketch.Add(OnLayer("DX_2", KdDbPoint({1, 2, 3})));
  sketch.Add(OnLayer("dx", KdDbPoint({4, 5, 6})));
  sketch.Add(OnLayer("DX", KdDbPoint({10, 0, 7})), survey);
  sketch.Add(OnLayer("DX", TextAt({0, 10, 99}, " 45.32", 1)), survey);
  sketch.Add(OnLayer("DX", TextAt({5, 5}, "3层", 1)), survey);
  sketch.Add(OnLayer("DX", KdDbBlockReference({20, 0, 8}, symbol)), survey);
  // A quarter turn and a doubling take (x, y) to (1000 - 2y, 2000 + 2x): the point at (10, 0)
  // lands on (1000, 2020). Z is not scaled and stays 7.
  KdDbBlockReference placed({1000, 2000}, survey);
  placed.rotation = kHalfPi;
  placed.scale = {2, 2, 1};
  sketch.Add(placed);

  using enum SampleSource;
  // Inside this function Points means the enumerator, so the vector type needs its leading colons.
  // "DX" finds the layer DX_2 but not dx, and an empty name takes both. A text gives the number it
  // reads, 45.32, and not its own Z of 99; "3层" is no number and gives 0.
  const std::pair<SampleFilter, ::Points> cases[] = {
      {{"DX", Points, false}, {{1, 2, 3}}},
      {{"", Points, false}, {{1, 2, 3}, {4, 5, 6}}},
      {{"DX", Points, true}, {{1000, 2020, 7}}},
      {{"DX", Texts, true}, {{980, 2000, 45.32}, {990, 2010, 0}}},
      {{"DX", BlockReferences, true}, {{1000, 2040, 8}}},
  };
  // Compared with a tolerance, because the rotation leaves rounding in the coordinates.
  for (const auto& [filter, expected] : cases)
    EXPECT_TRUE(std::ranges::equal(CollectSamples(sketch.database.modelSpace(), filter), expected,
                                   [](const auto& a, const auto& b) { return a.isEqualTo(b); }))
        << expected[0].z;
}

TEST(LineElevations, LieEveryHundredMetresAndCarryTheLinesChainage) {
  CPlaneRoute route = StraightRoute(250, {{1380, 1320}});
  route.right.startStake = 1234.5;
  std::vector<std::tuple<double, double, int>> places;
  for (const CElevData& point : Extract(route, {})) places.emplace_back(point.x, point.stake, point.stakeMark);
  // The chainage falls back from 1380 to 1320 at 145.5 m, so 200 m is 1320 + 54.5 = 1374.5. That
  // value also occurs before the break, and the mark 1 tells the later place. 1424.5 occurs once
  // and has mark 0. The end at 250 m is added although it is no full hundred.
  EXPECT_EQ(places, (decltype(places){{0, 1234.5, 0}, {100, 1334.5, 0}, {200, 1374.5, 1}, {250, 1424.5, 0}}));
  // An end that falls on a full hundred is not listed twice.
  EXPECT_EQ(Extract(StraightRoute(200), {}).size(), 3);
  EXPECT_EQ(Extract(CPlaneRoute(), {{1, 1, 1}}).size(), 0);
}

// Of the point at the origin. The enclosing triangle lies in the plane z = 20 + x + 2y.
TEST(LineElevations, AreInterpolatedInTheFirstEnclosingTriangle) {
  // In the first case the three nearest samples lie south of the origin, so the one at (0, 5)
  // completes the triangle. Without a triangle the nearest sample within reach decides. The reach
  // is 1000 m along each axis and not a radius: (50, 1000) counts, though it is more than 1000 m
  // away, and (0, 1000.1) does not.
  const struct {
    Points samples;
    double elevation;
    std::size_t used;
    std::string remark;
  } cases[] = {
      {{{0, 9, 77}, {0, -4, 55}, {-1, -1, 17}, {2, -1, 20}, {0, 5, 30}}, 20, 3, ""},
      {{{1, 1, 12}, {2, 1, 13}, {1, 3, 14}}, 12, 2, kFewSamples},
      {{{5, 0, 13}, {-1, 0, 12}}, 12, 1, kFewSamples},
      {{{-1, -1, 6}, {2, -1, 6}, {0, 5, 0}}, 5, 3, kZeroSample},
      {{{0, 1000.1, 7}, {50, 1000, 9}}, 9, 1, kFewSamples},
      {{{-1001, 0, 7}}, 0, 0, kFewSamples},
  };
  for (const auto& [samples, elevation, used, remark] : cases) {
    const CElevData point = Extract(StraightRoute(100), samples).front();
    EXPECT_NEAR(point.elevation, elevation, 1e-9);
    EXPECT_EQ(point.samples.size(), used) << elevation;
    EXPECT_EQ(point.text, remark) << elevation;
  }
}

TEST(LineElevations, RemarkOnGroundSteeperThanThreeInTen) {
  // The samples lie to one side of the line, so no triangle forms and the nearest one is used. A
  // rise of 30 m in 100 m is exactly the limit and passes; the fall of 31 m exceeds it, and its
  // remark takes the place of the one on few samples.
  const auto points = Extract(StraightRoute(200), {{0, 1, 10}, {100, 1, 40}, {200, 1, 9}});
  EXPECT_EQ(points[1].text, kFewSamples);
  EXPECT_EQ(points[2].text, kSteep);
}

TEST(LineElevations, MoveTheProgressBarSteadilyToItsEnd) {
  std::vector<int> told;
  // 5000 m make 51 places, fewer than the 100 steps, so the progress has to fill in the
  // percentages it would otherwise skip.
  ExtractLineElevs(StraightRoute(5000).RightChainage(), Points(300), [&](int percent) { told.push_back(percent); });
  std::vector<int> everyPercent(100);
  std::iota(everyPercent.begin(), everyPercent.end(), 1);
  EXPECT_EQ(told, everyPercent);
}

class Pickup : public FerranaTest {
 protected:
  // The ground is the plane z = 50 + x / 100 + y / 10, surveyed around each point of both lines.
  void SetUp() override {
    FerranaTest::SetUp();
    // The chainage jumps from 150 to 1150, so the place at 200 m is called 1200. One old ground
    // point on each line shows later whether that line was overwritten.
    CPlaneRoute route = StraightDoubleRoute(200, 5, {{150, 1150}});
    route.leftGroundPoints = route.rightGroundPoints = {ElementAt<CElevData>(77)};
    StartWith(route);

    // The drawing is changed directly here and not by a command, so it has to be locked for
    // writing first.
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    // The three points around X = x enclose both (x, 0) and (x, 5). Since they lie in the plane,
    // interpolation has to return the plane's own value, such as 50.5 at (0, 5).
    for (const double x : {0, 100, 200})
      for (const KdGePoint3d& at : Points{{x - 20, -20}, {x + 20, -21}, {x, 140}})
        Add(KdDbPoint(at + kZAxis * (50 + at.x / 100 + at.y / 10)));
    Add(TextAt({300, 300}, "12.345", 2));
    Play("ZOOM\nE");
  }

  template <class Entity>
  void Add(Entity entity) {
    Drawing().modelSpace().append(std::make_unique<Entity>(OnLayer("GCD", std::move(entity))));
  }

  // "GC" is only part of the layer name GCD, and 210 is switched off so that the plan itself is
  // searched and not the drawings placed in it.
  std::string Run(const std::string& script) { return Play("PickupElev\n@set 209 GC\n@set 210 0\n" + script); }

  static std::pair<int, int> GroundCounts() {
    const CPlaneRoute route = StoredRoute();
    return {route.leftGroundPoints.size(), route.rightGroundPoints.size()};
  }
};

TEST_F(Pickup, WritesTheLineThatWasExtractedLast) {
  // 124 extracts the right line and 123 the left, half a metre higher for its 5 m of offset. The
  // second list replaces the first, so confirming writes the left line and leaves the right one
  // with its old point.
  EXPECT_THAT(Run("@click 124\n@print 113\n@click 123\n@print 113\n@click 确定"),
              EndsWith("\n0\t50.00\t\n100\t51.00\t\n1200\t52.00\t\n0\t50.50\t\n100\t51.50\t\n1200\t52.50\t\n"));
  ASSERT_EQ(GroundCounts(), std::pair(3, 1));
  const CElevData last = StoredRoute().leftGroundPoints.back();
  EXPECT_EQ(std::tuple(last.stake, last.x, last.y, last.samples.size()), std::tuple(1200, 200, 5, 3));
  EXPECT_NEAR(last.elevation, 52.5, 1e-9);

  Play("U");
  EXPECT_EQ(GroundCounts(), std::pair(1, 1));
}

TEST_F(Pickup, WritesOnlyAfterAnExtractionOrDeletingAll) {
  // Confirming without an extraction, cancelling after one, or replacing the extracted list by the
  // list of samples must leave the route alone.
  for (const char* script : {"@click 确定", "@click 124\n@click 取消", "@click 124\n@click 120\n@click 确定",
                             "@click 114\n@click 115\n@click 116\n@click 117\n@click 118\n@click 121\n@click 确定"}) {
    Run(script);
    EXPECT_EQ(GroundCounts(), std::pair(1, 1)) << script;
  }
  // Deleting everything is an edit of its own and is written even as an empty list. It applies to
  // the right line until 123 has chosen the left.
  Run("@click 119\n@click 确定");
  EXPECT_EQ(GroundCounts(), std::pair(1, 0));
  Run("@click 123\n@click 119\n@click 确定");
  EXPECT_EQ(GroundCounts(), std::pair(0, 0));
}

// The survey lies in the plan itself, and the dialog looks into placed drawings unless told otherwise.
TEST_F(Pickup, AnExtractionThatFindsNoSampleIsToldWhereItLooked) {
  EXPECT_THAT(Play("PickupElev\n@set 209 DX\n@set 210 0\n@click 124\n@click 确定\n@print 113\n@esc"),
              AllOf(HasSubstr("图中没有找到任何高程，所有点的高程都是0"), HasSubstr("\n0\t0.00\t采样点过少")));
  for (const char* button : {"120", "124"}) {
    EXPECT_THAT(Play("PickupElev\n@set 209 GC\n@click " + std::string(button) + "\n@click 确定\n@esc"),
                AllOf(HasSubstr("外部参照的地形图中没有找到任何高程"), HasSubstr("请取消“地形图为外部参照”")))
        << button;
    EXPECT_THAT(Run("@click " + std::string(button) + "\n@esc"), Not(HasSubstr("没有找到任何高程"))) << button;
  }
}

TEST_F(Pickup, TakesThePickedLayerAndKeepsTheOtherChoices) {
  // The pick on the survey point fills in its full layer name, and the cancelled second pick
  // leaves that name in place. With 145 set to 1 the list holds the text's 12.345 and none of the
  // survey points.
  EXPECT_THAT(Run("@set 145 1\n@click 206\n100,140\n@click 206\n@esc\n@print 209\n@click 120\n@print 113\n@esc"),
              EndsWith("\nGCD\n300.00\t300.00\t12.35\t\n"));
}

TEST_F(Pickup, ShowsThePointsSamplesAndErasesTheMarkers) {
  const std::size_t entities = EntityCount();
  // Rows count from 0, so row 2 is the third sample, at (0, 140).
  Run("@click 120\n@row 113 2\n@click 121\n\n@esc");
  EXPECT_THAT(Drawing().view->center, IsAt(0, 140));
  EXPECT_THAT(Run("@click 124\n@row 113 1\n@click 121\n@esc\n@esc"), HasSubstr("按Esc键结束查看..."));
  EXPECT_THAT(Drawing().view->center, IsAt(110, 59.5));
  // Markers are there just while the user looks at them; one left behind would raise the count.
  EXPECT_EQ(EntityCount(), entities);
}

}  // namespace
