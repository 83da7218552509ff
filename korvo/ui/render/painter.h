// Paints batches of shapes into one picture, in their order, following block references.
#pragma once

#include "korvo/ui/render/block_lists.h"
#include "korvo/ui/render/outlines.h"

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
  // `reference` is null at the outermost level; within a block it points to the inks of the
  // reference, against which the block's styles are resolved. paintShape calls back here with the
  // insertion's transform multiplied into `toPixels`.
  void paint(std::span<const Batch> batches, const KdGeMatrix3d& toPixels, const Inheritance* reference);
  void paintShape(const Batch& batch, const Shape& shape, const Projection& projection, const Inheritance& inks);
  void paintStraights(const Batch& batch, const Shape& shape, const Projection& projection, const Inheritance& inks,
                      Rgb color);
  Pen penOf(const Batch& batch, const Shape& shape, const Inheritance& inks, Rgb color) const;
  static std::size_t itemsOf(const Batch& batch, const Shape& shape);
  static bool isSpeck(const KdGeExtents& box, const Projection& projection);
  void paintDot(Pixel at, Rgb color);
  void paintBox(const KdGeExtents& box, const Projection& projection, Rgb color);
  // Asked only before a block is entered: once it holds, other shapes are still painted.
  bool isExhausted() const;

  Raster& raster_;
  BlockLists& lists_;
  Lettering& lettering_;
  const Options options_;
  // Block references entered at the moment, raised before the nested paint and lowered after it.
  // The bound on it also ends a block that contains itself.
  int depth_ = 0;
  std::int64_t work_ = 0;  // beside the raster's, in the same unit
};

}  // namespace KdRender
