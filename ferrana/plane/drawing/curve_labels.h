// The two labels of a curve, as the route update draws them and a drag previews them: the name of its intersection
// point, and the block of its data. Both stand on the curve's axis, on the side away from the other line.
#pragma once

#include <string>

#include "ferrana/cadutil/pen.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_curve.h"

// `name` is the point's, from CPlaneLine::NodeNames. Each draws one entity and gives its id.
KdDbObjectId DrawCurveName(const Pen& pen, const CPlaneConfig& config, const CPlaneLine& line, const PlaneCurve& curve,
                           const std::string& name);
KdDbObjectId DrawCurveData(const Pen& pen, const CPlaneConfig& config, const CPlaneLine& line, const PlaneCurve& curve,
                           const std::string& name);

// The name of an intersection point at which the line has no curve.
KdDbObjectId DrawCornerName(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& point,
                            const std::string& name);
