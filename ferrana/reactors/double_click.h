// Editing in place: a double-click on something that Ferrana drew opens the editor of the record behind it, or selects
// that record in its panel.
#pragma once

#include "korvo/database/object_id.h"

// In the working drawing, which is locked for writing. False when the entity belongs to no record; a cancelled editor
// counts as a hit.
bool EditPlanEntity(KdDbObjectId entity);
bool EditProfileEntity(KdDbObjectId entity);

// Runs the editor, constructed from `context` and the record, of the first record that owns the entity, and `redraw`
// after OK. False when no record owns it.
template <class Editor>
bool EditOwnerOf(KdDbObjectId entity, auto&& records, const auto& redraw, auto&... context) {
  for (auto& record : records) {
    if (!record.OwnsEntity(entity)) continue;
    if (Editor(context..., record).doModal()) redraw();
    return true;
  }
  return false;
}
