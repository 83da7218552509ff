#pragma once

#include "korvo/database/block.h"

// A text that comes from a file keeps the start point that its author worked out from the real font.
enum class KdDbTextStart { Refresh, Keep };

// Whether the entity may be in this block: its numbers are finite, and a block that it refers to is there and does not
// contain this one. If so, it is completed: the current layer and style where it names none, its layer created, the
// start point of an aligned text worked out.
bool kddbAdmit(KdDbEntity& entity, KdDbObjectId blockId, KdDbTextStart textStart = KdDbTextStart::Refresh);

// The rest of kddbAdmit, for a KdDbCheckedEntity that is to be in this block of this database; on failure the entity is
// left as it was.
bool kddbComplete(KdDbCheckedEntity& checked, KdDbObjectId blockId, KdDbDatabase& database);
