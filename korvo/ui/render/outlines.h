// Paths and areas: arcs, dashes and widths. The work is bounded by the size of the picture, however far it is zoomed.
#pragma once

#include <span>

#include "korvo/geometry/curve.h"
#include "korvo/ui/render/projection.h"
#include "korvo/ui/render/raster.h"

namespace KdRender {

struct Pen {
  Rgb color = 0;
  double width = 0;                // in the units of the path; never thinner than a pixel
  std::span<const double> dashes;  // as in a linetype
  double dashScale = 1;
  bool bold = false;  // a thin line gets a second pixel
};

void strokePath(Raster& raster, const Projection& projection, std::span<const KdGeVertex> vertices, bool closed,
                const Pen& pen);
void fillLoops(Raster& raster, const Projection& projection, std::span<const std::vector<KdGeVertex>> loops, Rgb color);

}  // namespace KdRender
