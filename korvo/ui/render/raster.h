// The loops that set pixels: points, thin lines, glyph masks and filled outlines.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "korvo/geometry/point.h"
#include "korvo/ui/render/coverage.h"
#include "korvo/ui/render/palette.h"

namespace KdRender {

// The part of a straight that lies in a box, as fractions of the way from `from` to `to`.
struct Stretch {
  double start = 0, end = 1;
};
std::optional<Stretch> clipStraight(const KdGePoint3d& from, const KdGePoint3d& to, const KdGeExtents& box);

// How much of each pixel a small shape covers, row by row.
struct Mask {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
};

// Rows of pixels, each `stride` pixels after the one before: a picture, or a part of a larger one.
struct Pixels {
  Rgb* first;
  int width, height, stride;
};

// Paints into rows of pixels. A raster may own only some of the rows: it then sets the pixels of those alone, exactly
// as a raster of the whole picture would set them, and its coverage needs cells for those rows alone.
class Raster {
 public:
  Raster(Pixels pixels, Coverage& coverage);
  Raster(Pixels pixels, Coverage& coverage, Rows owned);

  const KdGeExtents& bounds() const { return bounds_; }
  // Within those, what a shape must reach to set one of the rows owned.
  KdGeExtents ownedBounds() const;
  // Roughly, how many pixels have been set: lines and glyphs count whole whichever rows are owned, areas only in the
  // rows owned.
  std::int64_t work() const { return work_; }

  void point(Pixel at, Rgb color, int opacity = kOpaque);
  // One pixel wide and anti-aliased, but sharp when level or upright.
  void line(Pixel from, Pixel to, Rgb color, int opacity = kOpaque);
  void stamp(const Mask& mask, int x, int y, Rgb color);

  void addEdge(Pixel from, Pixel to);
  // Fills the outlines whose edges have been added.
  void fill(FillRule rule, Rgb color);

 private:
  // A line runs along the major axis, and strays by at most one pixel a step along the minor one.
  struct Axis {
    int size, stride;
    int first, end;  // the pixels owned along it
  };
  void walk(Pixel from, Pixel to, Axis major, Axis minor, Rgb color, int opacity);

  Rgb* pixels_;
  int width_, height_, stride_;
  Rows owned_;
  KdGeExtents bounds_;
  Coverage& coverage_;
  std::int64_t work_ = 0;
};

}  // namespace KdRender
