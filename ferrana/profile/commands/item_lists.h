// Editing one of a profile's lists, from its command or by a double-click.
#pragma once

#include "ferrana/elements/list/element_list.h"
#include "ferrana/profile/model/vertical_data.h"

// The profile must be open for write. OK redraws the sheet, and writes the ground line back to the plan; Cancel takes
// back all that was done.
void ManageProfileList(CVerticalData& profile, ElementList items, ElementKind kind);
