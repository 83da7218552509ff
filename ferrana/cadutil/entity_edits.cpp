/*
 * Changes or erases existing entities through their ids. Each edit opens the entity as the type it
 * expects, and when that fails the drawing stays as it was. Just UpdatePolylineVertices reports
 * whether it did anything.
 */
#include "ferrana/cadutil/entity_edits.h"

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"

void SetLineEndPoint(KdDbObjectId line, const KdGePoint3d& point) {
  if (const KdDbPtr<KdDbLine> opened{line, OpenMode::Write}) opened->end = point;
}

void MoveLineEndPoint(KdDbObjectId line, const KdGePoint3d& from, const KdGePoint3d& to) {
  const KdDbPtr<KdDbLine> opened{line, OpenMode::Write};
  if (!opened) return;
  // The start is tested first and at most one end moves, so a line with both ends at `from` keeps
  // its end.
  if (opened->start.isEqualTo(from))
    opened->start = to;
  else if (opened->end.isEqualTo(from))
    opened->end = to;
}

bool UpdatePolylineVertices(KdDbObjectId polyline, const std::vector<KdGePoint3d>& points, double width) {
  const KdDbPtr<KdDbPolyline> opened{polyline, OpenMode::Write};
  if (!opened || opened->shape.vertices().size() != points.size()) return false;

  // Starting from the old vertices keeps whatever they hold besides their position.
  std::vector<KdGeVertex> vertices = opened->shape.vertices();
  for (std::size_t i = 0; i < points.size(); ++i) vertices[i].point = points[i].inPlan();
  // The curve is built anew, so the closed state has to be handed over or a closed polyline would
  // open.
  opened->shape = KdGeCurve::polyline(std::move(vertices), opened->shape.isClosed());
  opened->width = width;
  return true;
}

void ApplyDimensionSettings(KdDbObjectId dimension, KdDbObjectId textStyle, double scale, double height) {
  const KdDbPtr<KdDbOrdinateDimension> opened{dimension, OpenMode::Write};
  if (!opened) return;
  // If the style cannot be opened, the dimension keeps its old one and still gets the other
  // settings.
  if (const KdDbPtr<const KdDbTextStyleTableRecord> style{textStyle}) opened->textStyle = style->name;
  opened->textColor = KdColor::Red;
  opened->textHeight = height;
  opened->textGap = height * scale / 5;
}

void EraseEntity(KdDbObjectId& id) {
  // Ids come from the drawing file, and a damaged one must not take a dictionary entry with it.
  if (KdDbPtr<const KdDbEntity>{id}) kddbErase(id);
  // The id is cleared even when nothing was erased, so the caller keeps no stale one.
  id = {};
}

void EraseEntities(KdDbObjectIdArray& ids) {
  for (KdDbObjectId& id : ids) EraseEntity(id);
  ClearIdArray(ids);
}
