#include "ferrana/model/alignment.h"

#include "tests/ferrana/support/drawing.h"
#include "tests/ferrana/support/exact_curve.h"

namespace {

constexpr double kHalfMillimetre = 5e-4;

// At survey coordinates, turning either way, with equal and unequal transitions and with none.
const ExactCurve kCurves[] = {
    {{500123.456, 3500234.567}, 0.4, +1, 300, 40, 120, 40},
    {{500123.456, 3500234.567}, 2.7, -1, 300, 40, 120, 40},
    {{39512345.678, 3456789.012}, 5.1, +1, 450, 30, 200, 90},
    {{39512345.678, 3456789.012}, 1.3, -1, 250, 60, 80, 25.5},
    {{500000, 3500000}, 3.9, +1, 800, 0, 90, 70},
};

// Every metre and a bit, from the straight before the curve to the one after it.
template <class Check>
void AlongEachCurve(Check check) {
  for (const ExactCurve& exact : kCurves) {
    SCOPED_TRACE(testing::Message() << "R " << exact.r << ", turn " << exact.turnSign);
    const Alignment alignment(exact.Line());
    for (double s = -20; s <= exact.Length() + 20; s += 1.37) check(exact, alignment, s);
  }
}

KdGePoint3d ExactlyBeside(const ExactCurve& exact, double s, double offset, Side side) {
  return exact.PointAt(s) + SideNormal(exact.TangentAt(s), side) * offset;
}

TEST(Alignment, SetsOutSquareToTheTrueCurve) {
  AlongEachCurve([](const ExactCurve& exact, const Alignment& alignment, double s) {
    const auto frame = alignment.FrameAt(ExactCurve::kApproach + s);
    ASSERT_TRUE(frame) << s;
    for (const Side side : {Side::Left, Side::Right}) {
      const KdGePoint3d expected = ExactlyBeside(exact, s, 15, side);
      EXPECT_THAT(frame->Beside(15, side), IsAt(expected.x, expected.y, kHalfMillimetre)) << s;
    }
  });
}

TEST(Alignment, FindsTheFootOfAPointBesideTheCurve) {
  AlongEachCurve([](const ExactCurve& exact, const Alignment& alignment, double s) {
    for (const double offset : {15.0, 4.2, 0.0007})
      for (const Side side : {Side::Left, Side::Right}) {
        const auto foot = alignment.FootOf(ExactlyBeside(exact, s, offset, side));
        ASSERT_TRUE(foot) << s;
        const KdGePoint3d expected = exact.PointAt(s);
        EXPECT_NEAR(foot->distance, ExactCurve::kApproach + s, kHalfMillimetre) << s << " at " << offset;
        EXPECT_THAT(foot->frame.point, IsAt(expected.x, expected.y, kHalfMillimetre)) << s;
        EXPECT_NEAR(foot->offset, offset, kHalfMillimetre) << s;
        EXPECT_EQ(foot->side, side) << s << " at " << offset;
      }
  });
}

TEST(Alignment, TakesAPointWithinAMillimetreOfTheCurveAsOnIt) {
  AlongEachCurve([](const ExactCurve& exact, const Alignment& alignment, double s) {
    if (s < 0 || s > exact.Length()) return;
    for (const Side side : {Side::Left, Side::Right}) {
      const auto near = alignment.DistanceAt(ExactlyBeside(exact, s, 0.0009, side));
      ASSERT_TRUE(near) << s;
      EXPECT_NEAR(*near, ExactCurve::kApproach + s, kHalfMillimetre) << s;
      EXPECT_FALSE(alignment.DistanceAt(ExactlyBeside(exact, s, 0.0011, side))) << s;

      const auto place = alignment.PlaceOnLine(ExactlyBeside(exact, s, 0.0009, side));
      ASSERT_TRUE(place) << s;
      EXPECT_TRUE(exact.Line().centreLine.distAtPoint(*place)) << s;
    }
  });
}

TEST(Alignment, BeyondTheEndsAndOutsideACornerTheFootIsOnTheEnd) {
  constexpr double kE = 500000, kN = 3500000;
  CPlaneLine line = LineThrough({{kE, kN}, {kE + 100, kN, 0}, {kE + 100, kN + 100}});
  line.Calc();
  const Alignment alignment(line);
  const struct {
    KdGePoint3d point;
    double distance, offset;
    Side side;
  } cases[] = {
      {{kE - 30, kN - 5}, -30, 5, Side::Right},
      {{kE + 100, kN + 130}, 230, 0, Side::Left},
      {{kE + 100.0005, kN + 200}, 300, 0.0005, Side::Right},
      {{kE + 110, kN - 10}, 100, std::hypot(10, 10), Side::Right},
      {{kE + 60, kN + 2}, 60, 2, Side::Left},
  };
  for (const auto& [point, distance, offset, side] : cases) {
    const auto foot = alignment.FootOf(point);
    ASSERT_TRUE(foot);
    EXPECT_NEAR(foot->distance, distance, 1e-6) << point.x - kE << "," << point.y - kN;
    EXPECT_NEAR(foot->offset, offset, 1e-6) << point.x - kE << "," << point.y - kN;
    EXPECT_EQ(foot->side, side) << point.x - kE << "," << point.y - kN;
  }
  EXPECT_EQ(alignment.DistanceAt({kE + 100.0005, kN + 100.0009}), 200);
  EXPECT_FALSE(alignment.DistanceAt({kE + 100, kN + 100.002}));
  EXPECT_FALSE(alignment.FrameAt(201));
  EXPECT_FALSE(Alignment(CPlaneLine{}).FootOf({kE, kN}));
}

}  // namespace
