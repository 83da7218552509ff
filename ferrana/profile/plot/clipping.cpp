#include "ferrana/profile/plot/clipping.h"

#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/entity_edits.h"
#include "korvo/database/texts.h"

namespace {

// The thickness of the border, to either side.
constexpr double kOnBorder = 0.001;

bool IsPointInsideRect(const KdGePoint3d& point, const KdGeExtents& rect) {
  return rect.grownBy(-kOnBorder).contains(point);
}

bool IsPointOnRectBorder(const KdGePoint3d& point, const KdGeExtents& rect) {
  return rect.grownBy(kOnBorder).contains(point) && !IsPointInsideRect(point, rect);
}

// For a curve that does not cross the border.
bool IsCurveInsideRect(const KdGeCurve& curve, const KdGeExtents& rect) {
  const KdGePoint3d start = curve.startPoint();
  const std::array samples{start, curve.endPoint(), curve.pointAtDist(curve.length() / 2).value_or(start)};
  return std::ranges::any_of(samples, [&](const KdGePoint3d& point) { return IsPointInsideRect(point, rect); }) ||
         std::ranges::all_of(samples, [&](const KdGePoint3d& point) { return IsPointOnRectBorder(point, rect); });
}

// Side by side, so that a curve that runs along one of them is still cut at the corners.
std::vector<KdGePoint3d> BorderCrossings(const KdGeCurve& curve, const KdGeExtents& rect) {
  const KdGePoint3d corners[] = {rect.minPoint(), {rect.minX, rect.maxY}, rect.maxPoint(), {rect.maxX, rect.minY}};
  std::vector<KdGePoint3d> crossings;
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    const KdGeCurve side = KdGeCurve::line(corners[i], corners[(i + 1) % std::size(corners)]);
    std::ranges::copy(side.intersectWith(curve), std::back_inserter(crossings));
  }
  return crossings;
}

// A text is not cut, so it goes whole to the one window of a row that holds the point it is placed by: windows that
// meet share their border, which belongs to the one on the right. Copied into every window that it reaches, it would
// stand twice, and run over the frame of the sheet on whose edge it ends.
bool HoldsAnchorOf(const KdGeExtents& window, const KdDbText& text) {
  const bool placedByPosition =
      text.horizontalMode == KdTextHorzMode::Left && text.verticalMode == KdTextVertMode::Baseline;
  const KdGePoint3d anchor = placedByPosition ? text.position : text.alignmentPoint;
  return window.minX - kOnBorder <= anchor.x && anchor.x < window.maxX - kOnBorder &&
         window.minY - kOnBorder <= anchor.y && anchor.y <= window.maxY + kOnBorder;
}

// With a margin, since what lies on the border may have been rounded to its outside.
std::vector<const KdDbEntity*> EntitiesInWindow(const KdDbDatabase& drawing, const KdGeExtents& window) {
  return drawing.modelSpace().entitiesIn(window.grownBy(kOnBorder));
}

KdDbObjectIdArray IdsOf(const std::vector<const KdDbEntity*>& entities) {
  KdDbObjectIdArray ids;
  std::ranges::transform(entities, std::back_inserter(ids), &KdDbEntity::objectId);
  return ids;
}

void AppendEntitiesToModelSpace(KdDbDatabase& drawing, NewEntities entities) {
  for (auto& entity : entities) AppendToModelSpace(drawing, std::move(entity));
}

}  // namespace

NewEntities ClipCurveByRect(const KdDbCurve& curve, const KdGeExtents& window) {
  const KdGeCurve shape = curve.geometry();
  const KdGeExtents box = shape.extents(), reach = window.grownBy(kOnBorder);
  NewEntities kept;
  if (reach.contains(box.minPoint()) && reach.contains(box.maxPoint())) {
    kept.push_back(curve.clone());
    return kept;
  }
  for (auto& piece : curve.splitAt(BorderCrossings(shape, window)))
    if (IsCurveInsideRect(piece->geometry(), window)) kept.push_back(std::move(piece));
  return kept;
}

NewEntities ClipEntitiesInWindow(const KdDbDatabase& drawing, const KdGeExtents& window) {
  NewEntities pieces;
  for (const KdDbEntity* entity : EntitiesInWindow(drawing, window)) {
    if (const auto* curve = dynamic_cast<const KdDbCurve*>(entity))
      std::ranges::move(ClipCurveByRect(*curve, window), std::back_inserter(pieces));
    else if (const auto* text = dynamic_cast<const KdDbText*>(entity); text && !HoldsAnchorOf(window, *text))
      continue;
    else
      pieces.push_back(entity->clone());
  }
  return pieces;
}

// The cutting is done in a copy, so that the source stays unmodified and gains no undo step.
void CutWindowToSheet(KdDbDatabase& sheet, const KdGeExtents& window, const KdGeVector3d& shift,
                      const KdDbDatabase& source) {
  const std::unique_ptr<KdDbDatabase> copy = source.wblock(IdsOf(EntitiesInWindow(source, window)));
  KdDbObjectIdArray uncut = IdsOf(copy->modelSpace().entities());
  AppendEntitiesToModelSpace(*copy, ClipEntitiesInWindow(*copy, window));
  EraseEntities(uncut);
  sheet.insert(KdGeMatrix3d::translation(shift), *copy);
}
