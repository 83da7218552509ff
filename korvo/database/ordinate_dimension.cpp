/*
 * Shows an ordinate dimension as a leader polyline and a text, which parts() builds afresh on each
 * call and draw() hands to the sink. Only the points, the text and the optional overrides belong
 * to the dimension; sizes without an override come from its dimension style. The leader's last
 * stretch depends on the text's width, so the label is built first.
 */
#include <fmt/core.h>

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"
#include "korvo/database/database.h"
#include "korvo/database/transforms.h"
#include "korvo/desktop/text.h"

namespace {

constexpr std::string_view kMeasurementMark = "<>";

struct TextSize {
  double height, gap;
};

TextSize textSizeOf(const KdDbOrdinateDimension& dimension) {
  static const KdDbDimStyleTableRecord kDefaults{};
  const auto* database = dimension.database();
  const auto* style = database ? database->dimStyles().find(dimension.dimStyle) : nullptr;
  // Reached when the dimension is in no database or its style is not found.
  if (!style) style = &kDefaults;
  return {dimension.textHeight.value_or(style->textHeight), std::abs(dimension.textGap.value_or(style->textGap))};
}

std::string shownText(const KdDbOrdinateDimension& dimension) {
  const auto offset = dimension.definingPoint - dimension.origin;
  // The distance has no sign: a defining point at x 4 with the origin at x 10 gives "6.00", and
  // the text "X=<>" then shows as "X=6.00".
  const auto measured = fmt::format("{:.2f}", std::abs(dimension.usesXAxis ? offset.x : offset.y));
  return dimension.text.empty() ? measured : kdutReplaceAll(dimension.text, kMeasurementMark, measured);
}

// A leader whose end lies to one side of its start steps over in its middle third.
std::vector<KdGeVertex> leaderVertices(const KdGePoint3d& start, const KdGePoint3d& end, const KdGeVector3d& axis) {
  // The part of the way that runs along the axis. From (0,0) to (3,9) on the Y axis it is (0,9),
  // and the leader goes through (0,3) and (3,6).
  const auto along = axis * (end - start).dot(axis);
  if ((start + along).inPlan().isEqualTo(end.inPlan())) return {{start}, {end}};
  return {{start}, {start + along / 3}, {end - along / 3}, {end}};
}

}  // namespace

// The text begins where the leader ends, and the leader runs on under it.
std::vector<std::unique_ptr<KdDbEntity>> KdDbOrdinateDimension::parts() const {
  const auto [height, gap] = textSizeOf(*this);
  const auto axis = usesXAxis ? kYAxis : kXAxis;
  const bool runsForward = (leaderEndPoint - definingPoint).dot(axis) >= 0;
  const auto outward = runsForward ? axis : -axis;

  auto label = std::make_unique<KdDbMText>();
  label->setPropertiesFrom(*this);
  label->color = textColor.value_or(color);
  label->style = textStyle.value_or(std::string(kStandardStyle));
  label->contents = shownText(*this);
  label->height = height;
  // Measured before the rotation is set, so that the width is the text's length along its own
  // line. Style, contents and height must be set by now.
  const auto unturned = label->extents();
  // The text extends away from the leader's end on either side, yet reads in the same direction.
  label->attachment = runsForward ? KdTextAttachment::BottomLeft : KdTextAttachment::BottomRight;
  label->rotation = axis.angleOnPlane();
  label->location = leaderEndPoint + (outward + axis.left()) * gap;

  auto vertices = leaderVertices(definingPoint, leaderEndPoint, axis);
  // One gap before the text and one after it: a width of 10 and a gap of 1 add 12.
  if (!unturned.isEmpty()) vertices.push_back({leaderEndPoint + outward * (unturned.width() + 2 * gap)});
  auto leader = std::make_unique<KdDbPolyline>(KdGeCurve::polyline(std::move(vertices)));
  leader->setPropertiesFrom(*this);

  std::vector<std::unique_ptr<KdDbEntity>> parts;
  parts.push_back(std::move(leader));
  parts.push_back(std::move(label));
  return parts;
}

void KdDbOrdinateDimension::transformBy(const KdGeMatrix3d& transform) {
  for (auto* point : {&origin, &definingPoint, &leaderEndPoint}) *point = transform * *point;
  // Only overrides are scaled; a size taken from the style stays as it is there.
  for (auto* size : {&textHeight, &textGap})
    if (*size) **size *= kddbScaleOf(transform);
}

void KdDbOrdinateDimension::draw(KdDbGraphicsSink& sink) const {
  for (const auto& part : parts()) sink.part(*part);
}
