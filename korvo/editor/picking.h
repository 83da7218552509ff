// What lies under the cursor or in a window, and where the cursor snaps. Only what is shown counts: not a hidden
// entity, nor one on a layer that is off or frozen. A block reference answers for all that it shows, and a text for its
// box.
#pragma once

#include <optional>
#include <unordered_set>

#include "korvo/database/block.h"

// The entities within `reach` of a point, the nearest first. At equal distance a curve comes before a text, a text
// before a hatch, and of two alike the one drawn later.
KdDbObjectIdArray kdedEntitiesAt(const KdDbBlockTableRecord& block, const KdGePoint3d& point, double reach);

// Both in drawing order: the entities that lie wholly in the window, and those with any point in it.
KdDbObjectIdArray kdedEntitiesInside(const KdDbBlockTableRecord& block, const KdGeExtents& window);
KdDbObjectIdArray kdedEntitiesCrossing(const KdDbBlockTableRecord& block, const KdGeExtents& window);

struct KdEdSnapPoint {
  KdGePoint3d point;  // in plan: z is 0
  int mode = 0;       // one of KdSnap
};

// The nearest end or intersection within `reach` of the cursor, or else the nearest point of a curve, as far as
// `osmode` has these snaps on.
std::optional<KdEdSnapPoint> kdedSnap(const KdDbBlockTableRecord& block, const KdGePoint3d& cursor, double reach,
                                      int osmode, const std::unordered_set<KdDbObjectId>& leftOut = {});
