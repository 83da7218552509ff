#include "ferrana/profile/commands/item_lists.h"

#include "ferrana/elements/list/list_editor.h"

void ManageProfileList(CVerticalData& profile, ElementList items, ElementKind kind) {
  const bool hadGround = !profile.groundPoints.empty();
  if (!ManageElementList(items, kind)) return;
  // A list that was empty all along has only not been refreshed yet, and must not wipe out what the plan has picked.
  if (kind == ElementKind::GroundLine && (hadGround || !profile.groundPoints.empty())) profile.SaveGroundToPlane();
  profile.Redraw();
}
