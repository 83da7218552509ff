/*
 * Lets a command's wanted points take over from the usual snap, which is returned as it came when
 * the target's mode is off or nothing wanted is within reach.
 */
#include "korvo/editor/snap_target.h"

#include <algorithm>

const KdEdSnapTarget* KdEdSnapTarget::current_ = nullptr;

std::optional<KdEdSnapPoint> KdEdSnapTarget::snap(const KdGePoint3d& cursor, double reach, int osmode,
                                                  const std::optional<KdEdSnapPoint>& usual) const {
  if (!(osmode & mode_)) return usual;
  const auto points = points_(cursor);
  const auto nearest =
      std::ranges::min_element(points, {}, [&](const KdGePoint3d& point) { return point.distanceTo(cursor); });
  if (nearest == points.end() || !KdGeExtents::around(cursor, reach).contains(*nearest)) return usual;
  // The points come in a fixed order, so the same index queried from the usual point tells whether
  // that point already lies on this wanted thing.
  if (usual && points_(usual->point).at(nearest - points.begin()).isEqualTo(usual->point)) return usual;
  return KdEdSnapPoint{*nearest, mode_};
}
