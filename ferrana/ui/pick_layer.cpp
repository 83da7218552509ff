/*
 * Copies the layer name of a picked entity into a dialog field; a failed pick or open changes
 * nothing.
 */
#include "ferrana/ui/pick_layer.h"

#include "korvo/database/entity.h"
#include "korvo/editor/input.h"

void PickLayerInto(const KdUiControl& field, Str prompt) {
  if (const auto pick = kdedEntSel(Text(prompt)))
    if (const KdDbPtr<const KdDbEntity> entity{pick->id}) field.setText(entity->layer);
}
