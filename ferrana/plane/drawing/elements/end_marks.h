// The marks at the ends of a siding or a crossover. `direction` points out of the track.
#pragma once

#include "ferrana/cadutil/pen.h"
#include "ferrana/model/plane_config.h"

// A turnout: a bar across the track.
KdDbObjectId DrawEndBar(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& point,
                        const KdGeVector3d& direction);
// A buffer stop: a bar across the track, with two legs along the direction.
KdDbObjectId DrawTurnBackEndMark(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& point,
                                 const KdGeVector3d& direction);
