/*
 * Checks products, inverses and transformed boxes on small numbers worked out by hand.
 */
#include "korvo/geometry/matrix.h"

#include <gmock/gmock.h>

TEST(Matrix, AppliesItsRightFactorFirstAndCanBeUndone) {
  const KdGeMatrix3d transform = KdGeMatrix3d::rotation(kHalfPi, {10, 0}) * KdGeMatrix3d::translation({10, 1, 2}) *
                                 KdGeMatrix3d::scaling({-2, 3, 1});
  // Scaling gives (-2, 3, 1), the translation (8, 4, 3), and the quarter turn about (10, 0) gives
  // (6, -2, 3).
  const KdGePoint3d moved = transform * KdGePoint3d{1, 1, 1};
  EXPECT_TRUE(moved.isEqualTo({6, -2, 3}));
  EXPECT_TRUE(transform.mirrors());
  EXPECT_TRUE((*transform.inverse() * moved).isEqualTo({1, 1, 1}));
  // A determinant of 1e-18 is small but not singular.
  EXPECT_TRUE(KdGeMatrix3d::scaling({1e-6, 1e-6, 1e-6}).inverse());
  EXPECT_FALSE(KdGeMatrix3d::scaling({1, 0, 1}).inverse());
}

TEST(Matrix, BoxesATurnedBox) {
  const KdGeMatrix3d turn = KdGeMatrix3d::rotation(kPi / 4);
  EXPECT_NEAR((turn * KdGeExtents{0, 0, 1, 1}).width(), std::sqrt(2), 1e-12);
  EXPECT_TRUE((turn * KdGeExtents{}).isEmpty());
}
