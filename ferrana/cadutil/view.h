// What the drawing window shows.
#pragma once

#include "korvo/database/object_id.h"
#include "korvo/geometry/point.h"

// Shows the box of the two corners, widened to the window's shape and then scaled by `factor`. A box without width or
// without height changes nothing.
void ZoomToWindow(const KdGePoint3d& corner1, const KdGePoint3d& corner2, double factor);

// Lets the user look at temporary entities until any input comes, and then erases them.
void ViewAndErase(KdDbObjectIdArray& ids);
