/*
 * Copies a section's data, and erases or looks up its drawn entities.
 */
#include "ferrana/model/section.h"

#include <algorithm>

#include "ferrana/cadutil/entity_edits.h"

// Leaves drawnIds alone, so the record keeps its own entities; of the reserved fields only the
// first whole number is taken.
void CSection::CopyFrom(const CSection& other) {
  pairs = other.pairs;
  stake = other.stake;
  stakeMark = other.stakeMark;
  name = other.name;
  code = other.code;
  position = other.position;
  reserved.wholeNumbers.front() = other.reserved.wholeNumbers.front();
}

void CSection::EraseEntities() { ::EraseEntities(drawnIds); }

bool CSection::OwnsEntity(KdDbObjectId id) const { return std::ranges::find(drawnIds, id) != drawnIds.end(); }
