/*
 * Checks that a coverage limited to a band of rows gives just the runs that a coverage of the
 * whole picture gives for those rows. Each picture is swept once as a whole and once band by band,
 * and the runs of the bands, joined from the top down, have to equal the others under both fill
 * rules. The random outlines come from a fixed seed, so a failure can be repeated.
 */
#include "korvo/ui/render/coverage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace KdRender;

struct Span {
  int y, x, count, coverage;
  bool operator==(const Span&) const = default;
};

using Outline = std::vector<Pixel>;

// Closes each outline by joining its last corner to the first, and collects the runs in the order
// in which sweep reports them.
std::vector<Span> Sweep(Coverage& coverage, const std::vector<Outline>& outlines, FillRule rule) {
  for (const auto& outline : outlines)
    for (std::size_t i = 0; i < outline.size(); ++i) coverage.addEdge(outline[i], outline[(i + 1) % outline.size()]);
  std::vector<Span> runs;
  coverage.sweep(rule, [&](int y, int x, int count, int value) { runs.push_back({y, x, count, value}); });
  return runs;
}

TEST(Coverage, GivesTheRowsItKeepsExactlyAsACoverageOfTheWholePicture) {
  constexpr int kWidth = 90, kHeight = 100;
  // One of a single row, and borders at whole and at odd numbers.
  const Rows bands[] = {{0, 37}, {37, 38}, {38, 64}, {64, kHeight}};
  std::vector<std::vector<Outline>> pictures = {
      {{{10, -5}, {80, 37}, {20, 105}}},
      {{{-40, 37}, {130, 38}, {60, 64}, {-1e6, 99.5}}},  // corners on the borders, pressed flat on both sides
      {{{5, -1e7}, {6, 1e7}, {85, 1e7}, {84, -1e7}}},    // far taller than the picture
      {{{30, 37.2}, {31.5, 37.9}, {30.5, 37.6}}},        // within one row
      {{{0, 0}, {90, 0}, {90, 100}, {0, 100}}, {{20, 20}, {20, 80}, {70, 80}, {70, 20}}},
  };
  std::mt19937 random(11);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  for (int i = 0; i < 20; ++i) {
    Outline outline;
    for (int corner = 0; corner < 3 + i % 5; ++corner) outline.push_back({any(-30, 120), any(-30, 130)});
    pictures.push_back({outline});
  }

  for (std::size_t picture = 0; picture < pictures.size(); ++picture)
    for (const auto rule : {FillRule::EvenOdd, FillRule::NonZero}) {
      SCOPED_TRACE(picture);
      Coverage whole;
      whole.resize(kWidth, kHeight);
      const auto expected = Sweep(whole, pictures[picture], rule);
      std::vector<Span> banded;
      Coverage band;  // one for all bands, as a painter keeps it
      for (const Rows rows : bands) {
        // Rows run up to but not including the second number, so the bands meet without a gap or a
        // row counted twice. Nothing of the band before may remain in the coverage.
        band.resize(kWidth, kHeight, rows);
        const auto runs = Sweep(band, pictures[picture], rule);
        banded.insert(banded.end(), runs.begin(), runs.end());
      }
      EXPECT_EQ(banded, expected);
      if (picture == 4) {
        int area = 0;
        for (const auto& run : banded) area += run.count * run.coverage;
        // The hole runs round against the frame, so it is empty under NonZero as well as EvenOdd.
        // 90 * 100 - 50 * 60 leaves 6000 pixels, each fully covered because the edges lie on whole
        // numbers.
        EXPECT_EQ(area, (kWidth * kHeight - 50 * 60) * kOpaque) << "the frame without its hole";
      }
    }
}

}  // namespace
