// Cutting a window out of a drawing.
#pragma once

#include <memory>
#include <vector>

#include "korvo/database/database.h"

// They are in no database.
using NewEntities = std::vector<std::unique_ptr<KdDbEntity>>;

// The pieces of the curve that lie inside the window or along its border.
NewEntities ClipCurveByRect(const KdDbCurve& curve, const KdGeExtents& window);

// Of the drawing's model space. Curves are clipped; a text is copied whole when the window holds the point it is placed
// by, and whatever else reaches into the window is copied whole.
NewEntities ClipEntitiesInWindow(const KdDbDatabase& drawing, const KdGeExtents& window);

// Copies what the window shows of `source` into `sheet`, moved by `shift`, with its layers and styles.
void CutWindowToSheet(KdDbDatabase& sheet, const KdGeExtents& window, const KdGeVector3d& shift,
                      const KdDbDatabase& source);
