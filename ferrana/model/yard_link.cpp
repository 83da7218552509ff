/*
 * Copies a link, then takes over drawnIds, which the base copy leaves alone.
 */
#include "ferrana/model/yard_link.h"

void CYardLink::CopyFrom(const CYardLink& other) {
  ElementRecord::CopyFrom(other);
  drawnIds = other.drawnIds;
}
