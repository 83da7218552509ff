// Drawing puts a grade that was too steep exactly on the limit, and designers put lengths there: a value within
// rounding of a limit counts as that limit.
#include "ferrana/profile/model/grade_check.h"

#include <fmt/printf.h>

#include <cmath>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/profile/model/grade_line.h"

namespace {

constexpr int kDecimals = 4;

std::string Fault(Str message, std::size_t index, auto... values) {
  return fmt::sprintf(Text(message), index, FormatFixed(values, kDecimals)...);
}

// Of the grade that ends at the point `index`.
std::string CheckGrade(const CVerticalLine& line, std::size_t index, const CVerticalConfig& config) {
  const CVerticalNode &from = line.nodes[index - 1], &to = line.nodes[index];
  const double steepness = std::abs(GradeBetween(from.point, to.point)), length = from.point.distanceTo(to.point);

  std::string faults;
  // On a short segment the rounding of the elevations alone takes the grade past any fixed tolerance.
  if (RoundToDecimals(kDecimals, steepness) > config.maxGrade + kGradeTolerance)
    faults += Fault(Str::GradeTooSteep, index, steepness, config.maxGrade);
  if (from.curve.hz.x >= to.curve.zh.x) faults += Fault(Str::GradePointsOverlap, index);
  if (length < config.minGradeLength - KdGeContext::gTol.equalPoint)
    faults += Fault(Str::GradeTooShort, index, length, config.minGradeLength);
  return faults;
}

std::string CheckInnerPoint(const CVerticalLine& line, std::size_t index, const CVerticalConfig& config) {
  const CVerticalNode& node = line.nodes[index];
  const double change =
      GradeBetween(node.point, line.nodes[index + 1].point) - GradeBetween(line.nodes[index - 1].point, node.point);
  const bool needsCurve = std::abs(change) >= config.curveCondition - kGradeTolerance;
  if (needsCurve == (node.radius > 0)) return {};
  return Fault(needsCurve ? Str::VerticalCurveNeeded : Str::VerticalCurveNeedless, index, change);
}

}  // namespace

std::string CheckGradeLine(const CVerticalLine& line, const CVerticalConfig& config) {
  std::string faults;
  for (std::size_t i = 1; i < line.nodes.size(); ++i) {
    faults += CheckGrade(line, i, config);
    if (i + 1 < line.nodes.size()) faults += CheckInnerPoint(line, i, config);
  }
  return faults;
}
