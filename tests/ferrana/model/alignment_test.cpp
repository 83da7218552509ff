/*
 * Checks the frames, feet and distances that an alignment gives against exactly computed curves,
 * at coordinates large enough for rounding to matter. AlongEachCurve walks the sample curves and
 * hands each check the line, its alignment and the exact place. The later tests build lines of
 * their own: one compares tangents with the chords around each vertex, the other has ends and a
 * sharp corner worked out by hand. Lines from LineThrough go through Calc before an Alignment is
 * made of them.
 */
#include "ferrana/model/alignment.h"

#include "tests/ferrana/support/drawing.h"
#include "tests/ferrana/support/exact_curve.h"

namespace {

constexpr double kHalfMillimetre = 5e-4;
// The program puts the curve itself within a hundredth of a millimetre of the exact one.
constexpr double kTenthMillimetre = 1e-4;

// At survey coordinates, turning either way, with equal and unequal transitions and with none.
const ExactCurve kCurves[] = {
    {{500123.456, 3500234.567}, 0.4, +1, 300, 40, 120, 40},
    {{500123.456, 3500234.567}, 2.7, -1, 300, 40, 120, 40},
    {{39512345.678, 3456789.012}, 5.1, +1, 450, 30, 200, 90},
    {{39512345.678, 3456789.012}, 1.3, -1, 250, 60, 80, 25.5},
    {{500000, 3500000}, 3.9, +1, 800, 0, 90, 70},
};

using Place = ExactPlace;

// Every two metres and a bit, from the straight before the curve to the one after it, and at the four main points.
template <class Check>
void AlongEachCurve(Check check) {
  for (const ExactCurve& exact : kCurves) {
    SCOPED_TRACE(testing::Message() << "R " << exact.r << ", turn " << exact.turnSign);
    const CPlaneLine line = exact.Line();
    const Alignment alignment(line);
    // The main points are where the curvature law changes. The step of 2.3 m from -20 does not
    // land on the start of the curve, so they are listed separately.
    std::vector<double> lengths{0.0, exact.l1, exact.l1 + exact.arc, exact.Length()};
    for (double s = -20; s <= exact.Length() + 20; s += 2.3) lengths.push_back(s);
    // Here s counts from the start of the curve, while the alignment is asked by the place's
    // Distance(), which counts along the line.
    for (const double s : lengths) check(line, alignment, Place{s, exact.PointAt(s), exact.TangentAt(s)});
  }
}

TEST(Alignment, SetsOutSquareToTheTrueCurve) {
  AlongEachCurve([](const CPlaneLine&, const Alignment& alignment, const Place& exact) {
    // At 15 m to the side an error in direction shows up enlarged: a tenth of a millimetre there
    // is less than 7 millionths of a radian.
    const auto frame = alignment.FrameAt(exact.Distance());
    ASSERT_TRUE(frame) << exact.s;
    for (const Side side : {Side::Left, Side::Right}) {
      const KdGePoint3d expected = exact.Beside(15, side);
      EXPECT_THAT(frame->Beside(15, side), IsAt(expected.x, expected.y, kTenthMillimetre)) << exact.s;
    }
  });
}

TEST(Alignment, FindsTheFootOfAPointBesideTheCurve) {
  AlongEachCurve([](const CPlaneLine&, const Alignment& alignment, const Place& exact) {
    // The smallest offset is within the millimetre that counts as on the line, yet the foot must
    // still report it with its side. The tolerance of 0.0001 is too small to let it pass as zero.
    for (const double offset : {15.0, 4.2, 0.0007})
      for (const Side side : {Side::Left, Side::Right}) {
        const auto foot = alignment.FootOf(exact.Beside(offset, side));
        ASSERT_TRUE(foot) << exact.s;
        EXPECT_NEAR(foot->distance, exact.Distance(), kTenthMillimetre) << exact.s << " at " << offset;
        EXPECT_THAT(foot->frame.point, IsAt(exact.point.x, exact.point.y, kTenthMillimetre)) << exact.s;
        EXPECT_NEAR(foot->offset, offset, kTenthMillimetre) << exact.s;
        EXPECT_EQ(foot->side, side) << exact.s << " at " << offset;
      }
  });
}

TEST(Alignment, TakesAPointWithinAMillimetreOfTheCurveAsOnIt) {
  AlongEachCurve([](const CPlaneLine& line, const Alignment& alignment, const Place& exact) {
    // Places before the curve or past the end of the centre line are left out, as a point past the
    // end has no distance on the line.
    if (exact.s < 0 || exact.Distance() > line.centreLine.length()) return;
    for (const Side side : {Side::Left, Side::Right}) {
      // 0.9 mm and 1.1 mm lie on either side of the limit.
      const auto near = alignment.DistanceAt(exact.Beside(0.0009, side));
      ASSERT_TRUE(near) << exact.s;
      EXPECT_NEAR(*near, exact.Distance(), kTenthMillimetre) << exact.s;
      EXPECT_FALSE(alignment.DistanceAt(exact.Beside(0.0011, side))) << exact.s;

      // The place returned must be close enough to the centre line for its own, stricter
      // distAtPoint to accept it.
      const auto place = alignment.PlaceOnLine(exact.Beside(0.0009, side));
      ASSERT_TRUE(place) << exact.s;
      EXPECT_TRUE(line.centreLine.distAtPoint(*place)) << exact.s;
    }
  });
}

// At a vertex inside a transition the clothoid's tangent bisects the two chords, up to the change of curvature over a
// chord, which is far less than the half turn of either chord.
TEST(Alignment, FindsTheTransitionsOfEachCurveOfALongLine) {
  constexpr double kE = 39512000, kN = 3456000;
  // Four curves with eight transitions of different lengths, so each one must be matched with its
  // own radius and direction.
  CPlaneLine line = LineThrough({{kE, kN},
                                 {kE + 400, kN + 30, 300, 40, 40},
                                 {kE + 700, kN + 260, 450, 60, 30},
                                 {kE + 1050, kN + 250, 250, 50, 50},
                                 {kE + 1300, kN + 560, 300, 20, 70},
                                 {kE + 1800, kN + 560}});
  line.Calc();
  const Alignment alignment(line);
  const std::vector<KdGeVertex>& vertices = line.centreLine.vertices();
  int inTransitions = 0;
  // The two end vertices have one chord only and no bisector.
  for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
    const KdGeVector3d before = vertices[i].point - vertices[i - 1].point,
                       after = vertices[i + 1].point - vertices[i].point;
    // The angle about the z axis runs from 0 to a full turn, so a right turn of 0.001 comes out as
    // a full turn less 0.001. Taking the smaller of the two treats both directions alike.
    const double turn = before.angleTo(after, kZAxis);
    // Skips arcs, which have a bulge, and vertices that hardly turn, such as those on straights.
    if (vertices[i - 1].bulge != 0 || vertices[i].bulge != 0 || std::min(turn, kTwoPi - turn) < 3e-4) continue;
    ++inTransitions;
    const double distance = *line.centreLine.distAtPoint(vertices[i].point);
    const auto frame = alignment.FrameAt(distance);
    ASSERT_TRUE(frame) << distance;
    EXPECT_THAT(frame->point, IsAt(vertices[i].point.x, vertices[i].point.y, 1e-5)) << distance;
    // The sum of the two unit vectors bisects the chords even if their lengths differ.
    EXPECT_LT(frame->tangent.angleTo(before.normal() + after.normal()), 3e-5) << distance;
  }
  // All but the first few metres of each of the eight transitions, where the chords hardly turn.
  EXPECT_GT(inTransitions, 40 + 40 + 60 + 30 + 50 + 50 + 20 + 70 - 8 * 10);
}

TEST(Alignment, BeyondTheEndsAndOutsideACornerTheFootIsOnTheEnd) {
  constexpr double kE = 500000, kN = 3500000;
  // Radius 0 leaves a sharp corner at 100 m, and the line ends at 200 m.
  CPlaneLine line = LineThrough({{kE, kN}, {kE + 100, kN, 0}, {kE + 100, kN + 100}});
  line.Calc();
  const Alignment alignment(line);
  // Before the start the first leg is extended backwards, so the distance is -30, and past the end
  // it grows beyond 200. Outside the corner no perpendicular meets either leg, so the foot is the
  // corner itself, at 100 with an offset of 14.14.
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
  // A point 0.5 mm to the side and 0.9 mm past the end is taken as the end itself, at exactly 200,
  // while one 2 mm past it has no distance.
  EXPECT_EQ(alignment.DistanceAt({kE + 100.0005, kN + 100.0009}), 200);
  EXPECT_FALSE(alignment.DistanceAt({kE + 100, kN + 100.002}));
  // FrameAt does not extend the line as FootOf does.
  EXPECT_FALSE(alignment.FrameAt(201));
  // An empty line has no foot to offer.
  EXPECT_FALSE(Alignment(CPlaneLine{}).FootOf({kE, kN}));
}

}  // namespace
