/*
 * Draws one intersection point: first its circle, then either the curve with its labels and
 * tangents or, without a curve, just the name. Only the circle's id is returned; the other
 * entities are left to their pens.
 */
#include "ferrana/plane/drawing/curve_drawing.h"

#include "ferrana/plane/drawing/curve_labels.h"

namespace {

void DrawCurve(const CurvePens& pens, const PlaneCurve& curve) {
  // Each piece is drawn only if it exists: with l1 = 60 and l2 = 0 there is an entry polyline but
  // no exit one.
  if (curve.arc.sweep != 0) pens.arcs.Arc(curve.arc);
  if (curve.design.l1 > 0) pens.spirals.Polyline(curve.EntryPoints());
  if (curve.design.l2 > 0) pens.spirals.Polyline(curve.ExitPoints());
}

void LabelCurve(const CurvePens& pens, const CPlaneConfig& config, const CPlaneLine& line, const PlaneCurve& curve,
                const std::string& name) {
  DrawCurveName(pens.names, config, line, curve, name);
  DrawCurveData(pens.data, config, line, curve, name);
  pens.tangents.Line(curve.elements.zh, curve.point);
  pens.tangents.Line(curve.point, curve.elements.hz);
}

}  // namespace

KdDbObjectId DrawIntersectionPoint(const CurvePens& pens, const CPlaneConfig& config, const CPlaneLine& line,
                                   const KdGePoint3d& point, const std::optional<PlaneCurve>& curve,
                                   const std::string& name) {
  const KdDbObjectId circle = pens.circles.Circle(point, config.GetNodeCircleRadius());
  if (curve) {
    DrawCurve(pens, *curve);
    LabelCurve(pens, config, line, *curve, name);
  } else {
    DrawCornerName(pens.names, config, point, name);
  }
  return circle;
}
