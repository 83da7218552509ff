#include "ferrana/map/demolition/area_labels.h"

#include <fmt/printf.h>

#include "korvo/database/tables.h"
#include "korvo/desktop/text.h"

namespace {

// Metres.
constexpr double kBorderTolerance = 1e-4;
constexpr double kLabelHeight = 0.5, kNoStoreysMarkHeight = 1, kRivalMarkHeight = 2.5;

// From the origin to the segment between a and b.
double DistanceToEdge(const KdGeVector3d& a, const KdGeVector3d& b) {
  const KdGeVector3d edge = b - a;
  const double along = edge.isZeroLength() ? 0 : std::clamp(-a.dot(edge) / edge.dot(edge), 0.0, 1.0);
  return (a + edge * along).length();
}

// Counts the edges that a ray to the east crosses. A corner on the ray belongs to the edge that rises from it.
bool IsPointInPolygon(const KdGePoint3d& point, double tolerance, std::span<const KdGeVertex> corners) {
  if (corners.size() < 3) return false;
  bool inside = false;
  KdGeVector3d from = corners.back().point.inPlan() - point.inPlan();
  for (const KdGeVertex& corner : corners) {
    const KdGeVector3d to = corner.point.inPlan() - point.inPlan();
    if (DistanceToEdge(from, to) <= tolerance) return true;
    if ((from.y > 0) != (to.y > 0) && std::lerp(from.x, to.x, from.y / (from.y - to.y)) > 0) inside = !inside;
    from = to;
  }
  return inside;
}

KdGePoint3d GetCurveCentre(const KdGeCurve& outline) {
  const KdGePoint3d start = outline.startPoint().inPlan();
  return kdgeMidPoint(start, outline.pointAtDist(outline.length() / 2).value_or(start));
}

std::string_view TrailingDigits(std::string_view text) { return text.substr(text.find_last_not_of("0123456789") + 1); }

// What the texts inside an outline say.
struct Storeys {
  int count = 0;                      // of the first text that gives one
  std::optional<KdGePoint3d> source;  // that text; without one, the last
  std::vector<KdGePoint3d> rivals;    // every text that ends in digits
};

Storeys ReadStoreys(std::span<const BuildingText* const> texts) {
  Storeys storeys;
  for (const BuildingText* text : texts) {
    const std::string_view digits = TrailingDigits(text->text);
    if (!digits.empty()) storeys.rivals.push_back(text->anchor);
    if (storeys.count != 0) continue;
    // Digits that overflow are some code or telephone number, and leave the building in doubt.
    storeys.count = kdutParseInt(digits).value_or(0);
    storeys.source = text->anchor;
  }
  return storeys;
}

void AppendLabels(std::vector<AreaLabel>& labels, const KdGeCurve& outline, const Storeys& storeys) {
  const KdGePoint3d middle = storeys.source ? *storeys.source : GetCurveCentre(outline);
  const double area = outline.area();
  const int count = storeys.count;
  labels.push_back({count != 0 ? fmt::sprintf("%d*%.4f=%.4f", count, area, count * area) : "", middle, kLabelHeight,
                    KdColor::ByLayer});

  if (storeys.rivals.size() > 1)
    for (const KdGePoint3d& rival : storeys.rivals) labels.push_back({"?", rival, kRivalMarkHeight, KdColor::Red});
  else if (count == 0)
    labels.push_back({"?", middle, kNoStoreysMarkHeight, KdColor::Red});
}

}  // namespace

bool IsPointInCurve(const KdGePoint3d& point, const KdGeCurve& outline) {
  return IsPointInPolygon(point, kBorderTolerance, outline.vertices());
}

std::vector<AreaLabel> LabelBuildingAreas(std::span<const BuildingOutline> outlines, TextPool& texts) {
  std::vector<AreaLabel> labels;
  for (const BuildingOutline& outline : outlines) {
    const auto isInside = [&](const BuildingText& text) { return IsPointInCurve(text.anchor, outline.shape); };
    const auto inside = texts.Take(outline.shape.extents().grownBy(kBorderTolerance), isInside);
    AppendLabels(labels, outline.shape, ReadStoreys(inside));
  }
  return labels;
}

double FloorAreaOfLabel(std::string_view label) {
  const std::size_t sign = label.find('=');
  return sign == std::string_view::npos ? 0 : kdutLeadingReal(label.substr(sign + 1));
}
