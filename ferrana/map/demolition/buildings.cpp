#include "ferrana/map/demolition/buildings.h"

#include <ranges>

#include "ferrana/map/demolition/text_pool.h"
#include "korvo/database/curves.h"
#include "korvo/database/texts.h"
#include "korvo/editor/input.h"

namespace {

template <class... Kinds>
bool IsOneOf(const KdDbEntity& entity) {
  return (dynamic_cast<const Kinds*>(&entity) || ...);
}

// A text that starts at its position has no use for its alignment point, which may then hold anything.
KdGePoint3d AnchorOf(const KdDbText& text) {
  const bool startsAtPosition =
      text.horizontalMode == KdTextHorzMode::Left && text.verticalMode == KdTextVertMode::Baseline;
  return (startsAtPosition || text.alignmentPoint.isEqualTo({}) ? text.position : text.alignmentPoint).inPlan();
}

bool IsWithin(const KdGePoint3d& point, const KdGeCurve& curve, double reach) {
  const auto foot = curve.closestPointTo(point);
  return foot && foot->distanceTo(point.inPlan()) <= reach;
}

bool IsNear(const KdGeCurve& outline, const KdGeCurve& routeCurve, double reach) {
  // Most of a town is far away, which one query tells.
  const KdGeExtents box = outline.extents();
  if (!IsWithin(box.center(), routeCurve, std::max(reach, 0.0) + box.width() + box.height())) return false;

  const auto isInReach = [&](const KdGeVertex& corner) { return IsWithin(corner.point, routeCurve, reach); };
  return std::ranges::any_of(outline.vertices(), isInReach) || !outline.intersectWith(routeCurve).empty();
}

void TakeWithRepeats(TextPool& pool, const BuildingText& text) {
  pool.Take(KdGeExtents::around(text.anchor, KdGeContext::gTol.equalPoint), [&](const BuildingText& other) {
    return other.text == text.text && other.position.isEqualTo(text.position);
  });
}

void CollectTextsNearRoute(std::span<const BuildingText> candidates, TextPool& pool, const KdGeCurve& curve,
                           double reach, std::vector<BuildingText>& near) {
  for (std::size_t i = candidates.size(); i-- > 0;) {
    if (pool.IsTaken(i) || !IsWithin(candidates[i].position, curve, reach)) continue;
    near.push_back(candidates[i]);
    TakeWithRepeats(pool, candidates[i]);
  }
}

void CollectCurvesNearRoute(std::vector<BuildingOutline>& candidates, const KdGeCurve& curve, double reach,
                            std::vector<BuildingOutline>& near) {
  const auto found = std::ranges::stable_partition(
      candidates, [&](const BuildingOutline& outline) { return !IsNear(outline.shape, curve, reach); });
  std::ranges::move(found | std::views::reverse, std::back_inserter(near));
  candidates.erase(found.begin(), found.end());
}

}  // namespace

KdDbObjectIdArray SelectLayerEntities(const std::string& layer) {
  return kdedSSGet(KdEdFilter{.layer = layer, .accepts = IsOneOf<KdDbText, KdDbPolyline, KdDbVertexPolyline>});
}

Buildings ReadBuildings(std::span<const KdDbObjectId> entities) {
  Buildings buildings;
  for (const KdDbObjectId id : entities) {
    if (const KdDbPtr<const KdDbText> text{id}; text && !text->text.empty())
      buildings.texts.push_back({text->text, text->position, AnchorOf(*text)});
    if (const KdDbPtr<const KdDbCurve> curve{id}; curve && IsOneOf<KdDbPolyline, KdDb2dPolyline>(*curve))
      if (KdGeCurve shape = curve->geometry(); shape.isClosed()) buildings.outlines.push_back({id, std::move(shape)});
  }
  return buildings;
}

std::vector<BuildingText> CollectTextsNearRoutes(std::span<const BuildingText> candidates,
                                                 std::span<const KdGeCurve> routeCurves, double reach) {
  TextPool pool(candidates);
  std::vector<BuildingText> near;
  for (const KdGeCurve& curve : routeCurves) CollectTextsNearRoute(candidates, pool, curve, reach, near);
  return near;
}

std::vector<BuildingOutline> CollectCurvesNearRoutes(std::vector<BuildingOutline>& candidates,
                                                     std::span<const KdGeCurve> routeCurves, double reach) {
  std::vector<BuildingOutline> near;
  for (const KdGeCurve& curve : routeCurves) CollectCurvesNearRoute(candidates, curve, reach, near);
  return near;
}
