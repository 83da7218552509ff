/*
 * Checks angles next to the jump at a full turn, and planes through three points.
 */
#include "korvo/geometry/point.h"

#include <gmock/gmock.h>

#include "korvo/geometry/plane.h"

TEST(Vector, MeasuresBothKindsOfAngle) {
  // For -1e-20 the answer must be 0: adding a full turn would round to the full turn itself.
  const struct {
    KdGeVector3d to;
    double unsignedAngle, counterClockwise;
  } cases[] = {{{2, 0}, 0, 0},
               {{0, 3}, kHalfPi, kHalfPi},
               {{-1, 0}, kPi, kPi},
               {{1, -1}, kPi / 4, 7 * kPi / 4},
               {{1, 1e-10}, 1e-10, 1e-10},
               {{1, -1e-20}, 0, 0}};
  for (const auto& [to, unsignedAngle, counterClockwise] : cases) {
    EXPECT_NEAR(kXAxis.angleTo(to), unsignedAngle, 1e-14);
    EXPECT_NEAR(kXAxis.angleTo(to, kZAxis), counterClockwise, 1e-14);
    EXPECT_NEAR(to.angleOnPlane(), counterClockwise, 1e-14);
  }
}

TEST(Plane, GivesTheHeightInsideASurveyTriangle) {
  const auto plane = KdGePlane::through({39500000, 3400000, 10}, {39500100, 3400000, 20}, {39500000, 3400100, 30});
  ASSERT_TRUE(plane);
  // The plane rises 0.1 per metre east and 0.2 north: 10 + 2.5 + 10.
  EXPECT_NEAR(plane->intersectWith({39500025, 3400050, 0}, kZAxis)->z, 22.5, 1e-9);
  // Runs along the first edge, so parallel to the plane.
  EXPECT_FALSE(plane->intersectWith({}, {100, 0, 10}));
  EXPECT_FALSE(KdGePlane::through({0, 0}, {1, 1}, {3, 3}));
}
