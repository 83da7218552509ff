/*
 * Checks which entities are found near a point or by a window, and which point a snap gives. The
 * tests fill a database of their own and call the picking functions on it directly, without a
 * window or a prompt. They keep the ids that Add returns and compare them in order, since the
 * order of the results is part of what is promised.
 */
#include "korvo/editor/picking.h"

#include <gmock/gmock.h>

#include "korvo/editor/input.h"
#include "tests/support/sketch.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kAllSnaps = KdSnap::End | KdSnap::Intersection | KdSnap::Nearest;

// Shifts small numbers to coordinates in the millions, where neighbouring doubles are about 7e-9
// apart. That is why snapped points are compared within 1e-6 and not exactly.
KdGePoint3d At(double x, double y) { return {39'512'000 + x, 4'318'000 + y}; }

class Picking : public testing::Test, public Sketch {
 protected:
  KdDbObjectIdArray Pick(double x, double y) { return kdedEntitiesAt(database.modelSpace(), At(x, y), 1); }

  void ExpectSnap(const KdGePoint3d& cursor, int osmode, const KdGePoint3d& point, int mode) {
    const auto snap = kdedSnap(database.modelSpace(), cursor, 1, osmode);
    ASSERT_TRUE(snap);
    EXPECT_LT(snap->point.distanceTo(point), 1e-6);
    EXPECT_EQ(snap->mode, mode);
  }
};

TEST_F(Picking, GivesTheNearestFirstAndACurveBeforeTheAreaUnderIt) {
  const auto near = Add(KdDbLine(At(0, 0), At(100, 0)));
  const auto far = Add(KdDbLine(At(0, 1), At(100, 1)));
  const auto text = Add(TextAt(At(5, -5), "地铁车站", 10));
  const auto hatch = Add(Washer(At(20, 40), 50));
  const auto wide = Add(KdDbPolyline(KdGeCurve::line(At(200, 0), At(300, 0)), 10));
  Add(KdDbCircle(At(20, 40), 200));

  // The cursor is 0.2 from one line and 0.8 from the other. The text and the hatch lie under it
  // and come between the two.
  EXPECT_THAT(Pick(20, 0.2), ElementsAre(near, text, hatch, far));
  EXPECT_THAT(Pick(20, 85), ElementsAre(hatch));
  EXPECT_THAT(Pick(20, 40), IsEmpty()) << "the hole";
  // The point is 63.6 from the centre, outside the radius of 50 but still inside the square around
  // the hatch.
  EXPECT_THAT(Pick(65, 85), IsEmpty()) << "beyond the rim";
  // Half the width is 5, so the cursor is 0.5 beyond the edge and within the reach of 1.
  EXPECT_THAT(Pick(250, 5.5), ElementsAre(wide));
}

TEST_F(Picking, GivesATinyCircleBeforeTheLinesThatMeetInIt) {
  const auto marker = Add(KdDbCircle(At(0, 0), 0.1)), ring = Add(KdDbCircle(At(0, 0), 1.3));
  const auto line = Add(KdDbLine(At(0, 0), At(100, 0)));
  // The line runs right through the cursor, and both circles are 0.6 away. The tiny one still
  // comes first, as it would otherwise be hard to pick; the larger one gets no such preference.
  EXPECT_THAT(Pick(0.7, 0), ElementsAre(marker, line, ring));
}

TEST_F(Picking, PassesOverWhatIsNotShown) {
  const KdDbLine line(At(0, 0), At(10, 0));
  auto hidden = line;
  hidden.visible = false;
  Add(hidden);
  Add(line);
  Add(OnLayer("frozen", line));
  const auto onFrozen = NewBlock(), onDefault = NewBlock();
  Add(OnLayer("frozen", line), onFrozen);
  Add(line, onDefault);
  // The layer of the reference is shown, but the line inside keeps its own frozen layer and stays
  // hidden.
  Add(OnLayer("shown", KdDbBlockReference({}, onFrozen)));
  // The line in this block is on layer "0" and takes on the layer of the reference, so it shows
  // although "0" itself is off.
  const auto adopting = Add(OnLayer("shown", KdDbBlockReference({}, onDefault)));
  Layer("0")->off = true;
  Layer("frozen")->frozen = true;

  EXPECT_THAT(Pick(5, 0), ElementsAre(adopting));
}

TEST_F(Picking, WindowsLookAtTheShapeAndNotAtItsBox) {
  const auto inside = Add(KdDbPoint(At(5, 5)));
  const auto across = Add(KdDbLine(At(-5, 5), At(15, 5)));
  // The box of this circle holds the whole window, but its curve passes outside, so even a
  // crossing window must not find it.
  Add(KdDbCircle(At(5, 5), 20));
  const auto block = NewBlock();
  Add(KdDbCircle({}, 4.5), block);
  KdDbBlockReference turned(At(5, 5), block);
  // The circle reaches from 0.5 to 9.5 and fits the window. Its square turned by 45 degrees would
  // reach 6.36 from the centre and stick out, so testing the turned box would lose the reference.
  turned.rotation = kPi / 4;
  const auto reference = Add(turned);

  const auto window = KdGeExtents::between(At(0, 0), At(10, 10));
  EXPECT_THAT(kdedEntitiesInside(database.modelSpace(), window), ElementsAre(inside, reference));
  EXPECT_THAT(kdedEntitiesCrossing(database.modelSpace(), window), ElementsAre(inside, across, reference));
}

TEST_F(Picking, SnapsToEndsAndIntersectionsBeforeTheNearestPoint) {
  const auto line = Add(KdDbLine(At(0, 3), At(20, 3)));
  Add(KdDbCircle(At(10, 0), 5));
  Add(TextAt(At(40, 0), "text", 5));
  Add(Washer(At(70, 0), 10));

  // The nearest point of the line is 0.2 away and its end 0.54, yet the end wins. The nearest
  // point is given when it alone is asked for.
  ExpectSnap(At(0.5, 3.2), kAllSnaps, At(0, 3), KdSnap::End);
  ExpectSnap(At(0.5, 3.2), KdSnap::Nearest, At(0.5, 3), KdSnap::Nearest);
  // The circle of radius 5 meets the line at y 3 where x is 10 + 4.
  ExpectSnap(At(14.6, 3.1), kAllSnaps, At(14, 3), KdSnap::Intersection);
  // A circle has no ends, and its halves do not intersect.
  ExpectSnap(At(15, 0.5), kAllSnaps, At(10, 0) + KdGeVector3d{5, 0.5}.normal() * 5, KdSnap::Nearest);

  const auto& model = database.modelSpace();
  // The last argument leaves the line out, and nothing else is within reach.
  EXPECT_FALSE(kdedSnap(model, At(0.5, 3.2), 1, kAllSnaps, {line}));
  EXPECT_FALSE(kdedSnap(model, At(0.5, 3.2), 1, 0));
  EXPECT_FALSE(kdedSnap(model, At(40, 0), 1, kAllSnaps));
  EXPECT_FALSE(kdedSnap(model, At(80, 0), 1, kAllSnaps));
}

// A snap looks near the cursor first; what it finds there must not hide a nearer or a more wanted point farther out.
TEST_F(Picking, SnapsToTheSamePointAmongManyNearerPiecesAsAmongFew) {
  // The lines stand 0.3 apart from y 0.5 upwards, and their ends are 500 away. They crowd the
  // cursor at 0,0 with near points, while the wanted end at -30,-5 is 30.4 away, within the reach
  // of 64.
  for (int i = 0; i < 100; ++i) Add(KdDbLine(At(-500, 0.5 + 0.3 * i), At(500, 0.5 + 0.3 * i)));
  Add(KdDbLine(At(-30, -5), At(-30, -60)));
  Add(KdDbLine(At(25, -25), At(65, -65)));
  Add(KdDbLine(At(65, -25), At(25, -65)));
  const struct {
    KdGePoint3d cursor;
    int osmode;
    KdGePoint3d point;
    int mode;
  } cases[] = {
      {At(0, 0), KdSnap::End, At(-30, -5), KdSnap::End},
      {At(0, 0), kAllSnaps, At(-30, -5), KdSnap::End},
      {At(45, -35), kAllSnaps, At(45, -45), KdSnap::Intersection},
      {At(0, -20), KdSnap::Nearest, At(0, 0.5), KdSnap::Nearest},
  };
  for (const auto& [cursor, osmode, point, mode] : cases) {
    const auto snap = kdedSnap(database.modelSpace(), cursor, 64, osmode);
    ASSERT_TRUE(snap) << cursor.x - At(0, 0).x << "," << cursor.y - At(0, 0).y;
    EXPECT_LT(snap->point.distanceTo(point), 1e-6) << snap->point.x - At(0, 0).x << "," << snap->point.y - At(0, 0).y;
    EXPECT_EQ(snap->mode, mode);
  }
}

TEST_F(Picking, FollowsArcsIntoMirroredAndStretchedBlocks) {
  const auto block = NewBlock();
  Add(KdDbArc({}, 5, 0, kHalfPi), block);
  KdDbBlockReference mirrored(At(0, 0), Nest(block, 2, 1)), stretched(At(100, 0), block);
  // The radius of 5 doubles to 10 and x changes its sign, so the arc's start at 5,0 appears at
  // -10,0.
  mirrored.scale = {-2, 2, 2};
  // The arc becomes part of an ellipse with half axes 50 and 10. At 30 from its centre the curve
  // is 8 high, so 130,8 lies on it and 130,5 is out of reach.
  stretched.scale = {10, 2, 1};
  Add(mirrored);
  const auto ellipse = Add(stretched);

  ExpectSnap(At(-6.3, 8.4), kAllSnaps, At(-6, 8), KdSnap::Nearest);
  ExpectSnap(At(-9.7, 0.3), kAllSnaps, At(-10, 0), KdSnap::End);
  EXPECT_THAT(Pick(130, 8), ElementsAre(ellipse));
  EXPECT_THAT(Pick(130, 5), IsEmpty());
}

TEST_F(Picking, ComesBackFromBlocksThatShowTooMuch) {
  const auto block = NewBlock();
  Add(KdDbCircle(At(0, 0), 10), block);
  Add(KdDbBlockReference({}, Nest(block, 20, 10)));
  const auto line = Add(KdDbLine(At(-1, 0), At(1, 0)));
  // The circle's curve is 10 away from the cursor, so the line is the right answer however much of
  // the nest is searched. What counts is that the call returns.
  EXPECT_THAT(Pick(0, 0), ElementsAre(line));
}

}  // namespace
