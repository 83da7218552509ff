// The loops of a hatch record. Its groups mean what they do by their order, not by their codes alone.
#pragma once

#include <vector>

#include "korvo/dxf/fields.h"
#include "korvo/geometry/curve.h"

namespace dxf {

using Loop = std::vector<KdGeVertex>;

// Lines and arcs are exact; ellipses and splines become chains of short lines.
std::vector<Loop> readLoops(FieldReader& file);
void writeLoops(FieldWriter& file, const std::vector<Loop>& loops);

}  // namespace dxf
