// An intersection point as the route update draws it and a drag previews it: a circle and its name and, where it has a
// curve, the arc, the transitions, the tangents and the curve's data.
#pragma once

#include <optional>
#include <string>

#include "ferrana/cadutil/pen.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_curve.h"

struct CurvePens {
  Pen arcs, spirals, circles, tangents, names, data;
};

// Gives the id of the circle.
KdDbObjectId DrawIntersectionPoint(const CurvePens& pens, const CPlaneConfig& config, const CPlaneLine& line,
                                   const KdGePoint3d& point, const std::optional<PlaneCurve>& curve,
                                   const std::string& name);
