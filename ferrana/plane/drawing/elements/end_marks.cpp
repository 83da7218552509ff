/*
 * Draws each mark as a single polyline whose bar is centred on the given point, sized by
 * configured lengths times the scale factor.
 */
#include "ferrana/plane/drawing/elements/end_marks.h"

#include "ferrana/cadutil/side.h"

KdDbObjectId DrawEndBar(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& point,
                        const KdGeVector3d& direction) {
  // Halved for either side: length 4 at scale 1 reaches 2 each way.
  const KdGeVector3d half = SideNormal(direction, Side::Right) * (config.ScaleFactor() * config.assistLength1 / 2);
  return pen.Polyline({point + half, point - half});
}

KdDbObjectId DrawTurnBackEndMark(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& point,
                                 const KdGeVector3d& direction) {
  const double scale = config.ScaleFactor();
  const KdGeVector3d half = SideNormal(direction, Side::Right) * (scale * config.assistLength2 / 2);
  const KdGeVector3d leg = direction.normal() * (scale * config.assistLength3);
  // Point order matters: leg tip, bar end, opposite bar end, leg tip.
  return pen.Polyline({point + half + leg, point + half, point - half, point - half + leg});
}
