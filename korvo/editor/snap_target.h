// A command that needs a point on something particular says so, and the cursor then snaps there rather than to the
// ticks and leaders around it. Typed points are taken as they are.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "korvo/editor/picking.h"
#include "korvo/editor/scoped_value.h"

// It holds for the prompts that are made while it lives.
class KdEdSnapTarget {
 public:
  // Of each wanted thing, in a fixed order, the point that is nearest to the given one.
  using Points = std::function<std::vector<KdGePoint3d>(const KdGePoint3d&)>;

  // `mode` is the one of KdSnap that gives it its marker, and without which it is off.
  KdEdSnapTarget(int mode, Points points) : mode_(mode), points_(std::move(points)) {}

  static const KdEdSnapTarget* current() { return current_; }

  // The `usual` snap stands when it lies on the nearest wanted thing, and when none is within reach.
  std::optional<KdEdSnapPoint> snap(const KdGePoint3d& cursor, double reach, int osmode,
                                    const std::optional<KdEdSnapPoint>& usual) const;

 private:
  static const KdEdSnapTarget* current_;

  int mode_;
  Points points_;
  KdScopedValue<const KdEdSnapTarget*> scope_{current_, this};
};
