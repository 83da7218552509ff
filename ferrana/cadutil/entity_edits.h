// Changing and erasing drawn entities by their ids. The user may have erased any of them, so an id that cannot be
// opened, or that names another kind of entity, is passed over.
#pragma once

#include <vector>

#include "korvo/database/object_id.h"
#include "korvo/geometry/point.h"

void SetLineEndPoint(KdDbObjectId line, const KdGePoint3d& point);
// Moves the end that lies at `from`; the start point when both do.
void MoveLineEndPoint(KdDbObjectId line, const KdGePoint3d& from, const KdGePoint3d& to);
// False, with nothing changed, unless the polyline has as many vertices as there are points.
bool UpdatePolylineVertices(KdDbObjectId polyline, const std::vector<KdGePoint3d>& points, double width);
// A red text of that style and height, which keeps a gap of height × scale / 5. A null style changes none.
void ApplyDimensionSettings(KdDbObjectId dimension, KdDbObjectId textStyle, double scale, double height);

// The id becomes null, and the list empty.
void EraseEntity(KdDbObjectId& id);
void EraseEntities(KdDbObjectIdArray& ids);
// Forgets the entities; they stay in the drawing.
inline void ClearIdArray(KdDbObjectIdArray& ids) { ids.clear(); }
