// Paints batches of shapes into one picture, in their order, following block references.
#pragma once

#include "korvo/ui/render/block_lists.h"

namespace KdRender {

class Painter {
 public:
  struct Options {
    double linetypeScale = 1;
    bool highlighted = false;
  };

  Painter(Raster& raster, BlockLists& lists, Lettering& lettering, Options options)
      : raster_(raster), lists_(lists), lettering_(lettering), options_(options) {}

  void paint(std::span<const Batch> batches, const KdGeMatrix3d& toPixels) { paint(batches, toPixels, nullptr); }

 private:
  // What a shape is painted with.
  struct Brush {
    const Projection& projection;
    const Look& look;
    const Inheritance& inks;
    Rgb color;
  };

  void paint(std::span<const Batch> batches, const KdGeMatrix3d& toPixels, const Inheritance* reference);
  void paintShape(const Batch& batch, const Shape& shape, const Brush& brush);
  void paintStraight(const Straight& straight, const KdGeExtents& box, const Brush& brush);
  template <class Vertices>
  void stroke(const Vertices& vertices, bool closed, const Brush& brush);
  static bool isSpeck(const KdGeExtents& box, const Projection& projection);
  void paintDot(Pixel at, Rgb color);
  void paintBox(const KdGeExtents& box, const Projection& projection, Rgb color);
  bool isExhausted() const;

  Raster& raster_;
  BlockLists& lists_;
  Lettering& lettering_;
  const Options options_;
  int depth_ = 0;
  std::int64_t work_ = 0;  // beside the raster's, in the same unit
};

}  // namespace KdRender
