#include "ferrana/plane/drawing/curve_labels.h"

#include <fmt/printf.h>

#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/plane/drawing/labels.h"

namespace {

constexpr double kNameDistance = 2;  // from the point, in text heights

// How the labels of a curve stand.
struct LabelFrame {
  Side side;             // of the line
  bool inside;           // of the curve
  KdGeVector3d away;     // from the line, along the curve's axis
  KdGeVector3d reading;  // roughly the direction of travel
};

// Each line of a double track has its labels on its own side; a single line has them outside its curves.
LabelFrame FrameOf(const CPlaneLine& line, const PlaneCurve& curve) {
  const Side side = line.TrackSide().value_or(Opposite(curve.Turn()));
  const bool inside = side == curve.Turn();
  const KdGeVector3d away = (curve.point - curve.arc.center).normal() * (inside ? -1 : 1);
  return {.side = side, .inside = inside, .away = away, .reading = SideNormal(away, Opposite(side))};
}

KdDbObjectId DrawName(const Pen& pen, const CPlaneConfig& config, const std::string& name, const KdGePoint3d& point,
                      const KdGeVector3d& away, const KdGeVector3d& reading) {
  const double height = config.GetDigitHeight();
  return pen.Text(
      name, point + away * (kNameDistance * height),
      {.height = height, .align = {KdTextHorzMode::Middle, KdTextVertMode::Top}, .rotation = reading.angleOnPlane()});
}

std::string FormatCurveData(const CPlaneConfig& config, const PlaneCurve& curve, const std::string& title) {
  const CurveElements& elements = curve.elements;
  const auto length = [&](double value) { return FormatFixed(value, config.curveDecimals); };
  std::string text = title;
  text += "\nα" + Text(elements.turnsLeft ? Str::LeftTurn : Str::RightTurn) + "-" +
          FormatAngleDms(elements.deflection, config.deflectionDecimals);
  text += "\nR-" + FormatFixed(curve.design.radius, 0);
  text += fmt::sprintf("\nl1-%g\nT1-%s", curve.design.l1, length(elements.t1));
  text += fmt::sprintf("\nl2-%g\nT2-%s", curve.design.l2, length(elements.t2));
  text += "\nL-" + length(elements.length);
  if (config.labelCurveCoordinates)
    text += "\n" + FormatNorthing(curve.point, config) + "\n" + FormatEasting(curve.point, config);
  return text;
}

}  // namespace

KdDbObjectId DrawCurveName(const Pen& pen, const CPlaneConfig& config, const CPlaneLine& line, const PlaneCurve& curve,
                           const std::string& name) {
  const LabelFrame frame = FrameOf(line, curve);
  return DrawName(pen, config, name, curve.point, frame.away, frame.reading);
}

KdDbObjectId DrawCurveData(const Pen& pen, const CPlaneConfig& config, const CPlaneLine& line, const PlaneCurve& curve,
                           const std::string& name) {
  const LabelFrame frame = FrameOf(line, curve);
  const std::string text = FormatCurveData(config, curve, line.LabelPrefix(config) + name);
  const double height = config.GetDigitHeight();

  // The block keeps its distance from the arc inside the curve and from the point outside, and grows away from there.
  const KdGePoint3d nearest = frame.inside ? curve.arc.center - frame.away * curve.arc.radius : curve.point;
  const KdGePoint3d base = nearest + frame.away * config.GetCurveLabelOffset();
  return pen.MText(text, base - frame.reading * (GetMTextWidth(text, height) / 2),
                   {.height = height,
                    .attachment = frame.side == Side::Left ? KdTextAttachment::BottomLeft : KdTextAttachment::TopLeft,
                    .rotation = frame.reading.angleOnPlane()});
}

KdDbObjectId DrawCornerName(const Pen& pen, const CPlaneConfig& config, const KdGePoint3d& point,
                            const std::string& name) {
  return DrawName(pen, config, name, point, kYAxis, kXAxis);
}
