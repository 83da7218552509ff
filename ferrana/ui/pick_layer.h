// The button beside a field that names a layer.
#pragma once

#include "ferrana/cadutil/strings.h"
#include "korvo/ui/dialog.h"

// Asks for an entity and puts the name of its layer into the field. Without a pick the field stays as it is.
void PickLayerInto(const KdUiControl& field, Str prompt);
