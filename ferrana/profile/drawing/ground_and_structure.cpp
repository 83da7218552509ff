// The lines that accompany the grade line in the graph: the ground, and the upper and lower limits of the structure.
#include "ferrana/profile/drawing/stake_marks.h"

namespace {

constexpr Layer kGroundLayer{Str::LayerGroundLine, KdColor::Blue};

void DrawLinesThrough(const Pen& pen, const std::vector<KdGePoint3d>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) pen.Line(points[i - 1], points[i]);
}

// Parallel to the straight grades: it bends at each grade-change point between two limits, at the smaller of their
// distances. `sign` is +1 above the design line and -1 below it.
std::vector<KdGePoint3d> ComputeLimitLine(const CVerticalData& profile, const ProfileSheet& sheet,
                                          const std::vector<CStructLimited>& limits, double sign) {
  const StakeAxis axis(profile, sheet);
  std::vector<KdGePoint3d> points;
  for (const CStructLimited& limit : limits) {
    const double x = axis.X(limit);
    points.push_back({x, profile.GetDesignElevBySheetX(x, sheet.config).value_or(0) + sign * limit.heightDifference});
  }

  const auto& nodes = profile.OwnLine().nodes;
  const auto sheetX = [&](const CVerticalNode& node) { return sheet.X(node.point.x); };
  for (std::size_t i = 1; i < limits.size(); ++i) {
    const double distance = std::min(std::abs(limits[i - 1].heightDifference), std::abs(limits[i].heightDifference));
    auto node = std::ranges::upper_bound(nodes, points[i - 1].x, {}, sheetX);
    for (; node != nodes.end() && sheetX(*node) < points[i].x; ++node)
      points.push_back({sheetX(*node), node->point.y + sign * distance});
  }

  // By X rather than by chainage, which would fold the line back behind a broken chain.
  std::erase_if(points, [](const KdGePoint3d& point) { return !point.isFinite(); });
  std::ranges::stable_sort(points, {}, &KdGePoint3d::x);
  return points;
}

}  // namespace

void CVerticalData::DrawGroundLine(const ProfileSheet& sheet) {
  groundPolyline = {};
  if (groundPoints.size() < 2) return;

  const StakeAxis axis(*this, sheet);
  std::vector<KdGePoint3d> points;
  for (const CGroundLine& point : groundPoints)
    if (const KdGePoint3d at{axis.X(point), point.elevation}; at.isFinite()) points.push_back(at);
  groundPolyline = PolylineThrough(points);
  DrawLinesThrough(sheet.pen.On(kGroundLayer).For(groundLineIds), points);
}

void CVerticalData::DrawStructLimitLine(const ProfileSheet& sheet, StructLimit limit) {
  const bool upper = limit == StructLimit::Upper;
  const std::vector<CStructLimited>& limits = upper ? upperLimits : lowerLimits;
  if (limits.size() < 2) return;
  DrawLinesThrough(sheet.pen.On(kGroundLayer).For(upper ? upperLimitIds : lowerLimitIds),
                   ComputeLimitLine(*this, sheet, limits, upper ? 1 : -1));
}
