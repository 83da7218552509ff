#include "ferrana/model/yard_link.h"

void CYardLink::CopyParams(const CYardLink& other) {
  const auto ownIds = slotIds;
  ElementRecord::CopyFrom(other);
  slotIds = ownIds;
}

void CYardLink::CopyFrom(const CYardLink& other) {
  ElementRecord::CopyFrom(other);
  drawnIds = other.drawnIds;
}
