// Puts the shape of a yard link into the working drawing.
#pragma once

#include "ferrana/elements/yard/link_geometry.h"
#include "ferrana/model/yard_link.h"

// Draws level at the height of the link's first point. An entity that the link has already takes the new shape and
// keeps its id, layer and colour; a new one goes on the current layer.
void DrawYardLink(CYardLink& link, const LinkLayout& layout, const LinkShape& shape);
