// From the coordinates of a block to pixels.
#pragma once

#include <optional>

#include "korvo/geometry/matrix.h"
#include "korvo/ui/render/coverage.h"

namespace KdRender {

// Two coordinates in plan: all that a picture, which looks from above, takes from a point or a vector.
struct Xy {
  double x = 0, y = 0;

  KdGePoint3d point() const { return {x, y}; }
  KdGeVector3d vector() const { return {x, y}; }
};

struct Projection {
  // None when the transform presses the plane flat, or is not finite. `owned` is the part of the picture that is being
  // painted, within it.
  static std::optional<Projection> of(const KdGeMatrix3d& transform, const KdGeExtents& picture,
                                      const KdGeExtents& owned) {
    const auto toPixels = transform.inPlan();
    const auto back = toPixels.inverse();
    if (!back) return std::nullopt;
    const Projection projection{toPixels, *back * picture, *back * owned,
                                std::max(toPixels.xAxis.length(), toPixels.yAxis.length())};
    const bool finite = std::isfinite(projection.visible.width() + projection.visible.height() + projection.scale);
    return finite ? std::optional(projection) : std::nullopt;
  }

  Pixel operator()(const KdGeVector3d& v) const {
    return {toPixels.xAxis.x * v.x + toPixels.yAxis.x * v.y, toPixels.xAxis.y * v.x + toPixels.yAxis.y * v.y};
  }
  Pixel operator()(const KdGePoint3d& p) const {
    const auto offset = (*this)(p - KdGePoint3d{});
    return {toPixels.origin.x + offset.x, toPixels.origin.y + offset.y};
  }

  KdGeMatrix3d toPixels;
  KdGeExtents visible;  // holds all that falls into the picture
  KdGeExtents reached;  // holds all that can set a pixel of the part being painted
  double scale = 1;     // pixels per unit, along the axis that is stretched more
};

}  // namespace KdRender
