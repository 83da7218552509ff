// Paths and areas: arcs, dashes and widths. The work is bounded by the size of the picture, however far it is zoomed.
#pragma once

#include <span>

#include "korvo/geometry/curve.h"
#include "korvo/ui/render/projection.h"
#include "korvo/ui/render/raster.h"

namespace KdRender {

// The vertices of a path as a display list keeps them: the x and y of each, and its bulge too when `bulged`. What the
// picture does not need of a KdGeVertex takes no room.
//
// Or packed, without bulges: at survey coordinates the vertices of a path lie so near each other that a coordinate is
// kept exactly as the number of doubles between it and the least of them, `from`, in 5 bytes of the numbers.
struct PathVertices {
  static void append(std::vector<double>& numbers, std::span<const KdGeVertex> vertices, bool bulged);
  static std::size_t stride(bool bulged) { return bulged ? 3 : 2; }

  // Packs vertices that have no bulges and lie at or above `from`, and false when they are too far apart for that. The
  // number before those that it appends must stay before them.
  static bool appendPacked(std::vector<double>& numbers, std::span<const KdGeVertex> vertices, const Xy& from);
  // Of packed vertices.
  static std::size_t numbersFor(std::size_t count);

  std::span<const double> numbers;
  bool bulged = false;
  std::optional<Xy> packedFrom;
};

struct Pen {
  Rgb color = 0;
  double width = 0;                // in the units of the path; never thinner than a pixel
  std::span<const double> dashes;  // as in a linetype
  double dashScale = 1;
  bool bold = false;  // a thin line gets a second pixel
};

void strokePath(Raster& raster, const Projection& projection, const PathVertices& vertices, bool closed,
                const Pen& pen);
void fillLoops(Raster& raster, const Projection& projection, std::span<const std::vector<KdGeVertex>> loops, Rgb color);

}  // namespace KdRender
