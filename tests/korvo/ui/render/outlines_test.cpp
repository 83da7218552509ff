/*
 * Paints paths packed relative to a corner and the same paths kept as plain doubles, and demands
 * equal pixels. The last test offers vertices that the packing has to refuse; it then leaves the
 * numbers as they were, so a caller can go on with the same vector.
 */
#include "korvo/ui/render/outlines.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace KdRender;

constexpr int kSize = 96;

// Paints the path white on black with center in the middle, at 48, 48. The y axis is turned over:
// at 10 pixels a unit, a point one unit above center lands at row 48 - 10 = 38.
std::vector<Rgb> Stroked(const PathVertices& vertices, bool closed, const KdGePoint3d& center, double pixelsPerUnit) {
  std::vector<Rgb> pixels(kSize * kSize, 0xff000000);
  Coverage coverage;
  Raster raster({pixels.data(), kSize, kSize, kSize}, coverage);
  const KdGeMatrix3d toPixels{.xAxis = kXAxis * pixelsPerUnit,
                              .yAxis = kYAxis * -pixelsPerUnit,
                              .origin = {kSize / 2 - center.x * pixelsPerUnit, kSize / 2 + center.y * pixelsPerUnit}};
  const auto projection = Projection::of(toPixels, raster.bounds(), raster.ownedBounds());
  strokePath(raster, *projection, vertices, closed, {.color = 0xffffffff, .dashScale = 1});
  return pixels;
}

// Packed, each coordinate is the same double as before, so that even a view in which a step of the last bit is a
// pixel paints just what the doubles paint.
TEST(PathVertices, PackedPaintJustAsTheirDoubles) {
  std::mt19937 random(17);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  const std::vector<std::vector<KdGePoint3d>> paths = {
      {{39'512'629.483, 4'319'051.045}, {39'512'639.841, 4'319'050.667}, {39'512'640.030, 4'319'055.846}},
      // across a power of two, where the last bit changes its worth
      {{4'194'303.999'9, 33'554'431.999}, {4'194'304.000'1, 33'554'432.001}, {4'194'310, 33'554'440}},
      {{0.25, 0.5}, {0.25 + 1e-9, 0.5 + 2e-9}},
  };
  for (const auto& points : paths) {
    std::vector<KdGeVertex> vertices(points.begin(), points.end());
    // These lie within a millionth of a unit of the first point. At x = 39.5 million that is at
    // most about 134 steps of the last bit, so a rounding in the packing would show.
    for (int i = 0; i < 20; ++i) vertices.push_back({points[0] + KdGeVector3d{any(0, 1), any(0, 1)} * 1e-6});
    KdGeExtents box;
    for (const auto& vertex : vertices) box.add(vertex.point);

    std::vector<double> plain, packed{-1};  // a number that comes before them
    PathVertices::append(plain, vertices, false);
    ASSERT_TRUE(PathVertices::appendPacked(packed, vertices, {box.minX, box.minY}));
    EXPECT_EQ(packed.size(), 1 + PathVertices::numbersFor(vertices.size()));
    EXPECT_LT(packed.size(), plain.size());
    // Skips the number that stood there before, and names the same corner as the packing did,
    // since the packed numbers count from it.
    const PathVertices fromPacked{std::span(packed).subspan(1), false, Xy{box.minX, box.minY}};
    // Makes a step of the last bit two pixels wide. At 39.5 million such a step is 2^-27, which
    // gives 2^28 pixels a unit.
    const double finest = 2 / (std::nextafter(box.maxX, INFINITY) - box.maxX);
    for (const auto& [point, bulge] : vertices)
      for (const double pixelsPerUnit : {10.0, 1e7, finest})
        for (const bool closed : {false, true})
          EXPECT_EQ(Stroked(fromPacked, closed, point, pixelsPerUnit),
                    Stroked({plain, false}, closed, point, pixelsPerUnit))
              << "about " << point.x << ", " << point.y << " at " << pixelsPerUnit << " pixels a unit";
  }
}

TEST(PathVertices, AreNotPackedWhenTheyLieBelowOrFarAboveTheCorner) {
  // In the far case neighbouring doubles near 4.32 million lie 2^-30 apart, so 2000 units are
  // about 2.1e12 steps, where 2^40 is about 1.1e12.
  const struct {
    KdGePoint3d point;
    Xy from;
  } cases[] = {{{-5, 5}, {-6, 4}},                                  // negative
               {{5, 5}, {0, 4}},                                    // from zero
               {{5, 5}, {5.5, 4}},                                  // below
               {{39'512'000, 4'320'000}, {39'512'000, 4'318'000}},  // 2 km up at 4e6: more than 2^40 steps
               {{NAN, 5}, {4, 4}}};
  for (const auto& [point, from] : cases) {
    std::vector<double> numbers{-1};
    const KdGeVertex vertices[] = {{point}};
    EXPECT_FALSE(PathVertices::appendPacked(numbers, vertices, from)) << point.x << ", " << point.y;
    EXPECT_EQ(numbers.size(), 1U);
  }
  std::vector<double> numbers{-1};
  // Both points lie at or just above the corner 5, 5, so the bulge alone is the reason to refuse
  // them.
  const KdGeVertex bulged[] = {{{5, 5}, 0.5}, {{6, 6}}};
  EXPECT_FALSE(PathVertices::appendPacked(numbers, bulged, {5, 5}));
}

}  // namespace
