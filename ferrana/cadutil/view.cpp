/*
 * Fits the view to a box, and holds temporary entities on screen until the user answers a prompt.
 */
#include "ferrana/cadutil/view.h"

#include "ferrana/cadutil/entity_edits.h"
#include "korvo/database/database.h"
#include "korvo/editor/input.h"

void ZoomToWindow(const KdGePoint3d& corner1, const KdGePoint3d& corner2, double factor) {
  constexpr double kTiny = KdGeContext::gTol.equalPoint;
  const KdGeExtents box = KdGeExtents::between(corner1, corner2);
  const double aspect = kdedViewAspect();
  if (box.width() < kTiny || box.height() < kTiny || aspect < kTiny) return;
  // With an aspect of 2, a box 100 wide and 20 high needs a height of 50, so the width decides.
  kdedSetCurrentView({.center = box.center(), .height = std::max(box.height(), box.width() / aspect) * factor});
}

void ViewAndErase(KdDbObjectIdArray& ids) {
  // The answer is not used; the prompt is there to wait.
  kdedGetString("\n按Esc键结束查看...");
  EraseEntities(ids);
}
