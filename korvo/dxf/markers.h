// R12 files, and those of careless programs, lack the subclass markers by which later versions divide a record.
#pragma once

#include "korvo/dxf/record.h"

namespace dxf {

namespace PolylineFlag {
inline constexpr int Closed = 1, Spatial = 8, Mesh = 16, FaceMesh = 64;
}
namespace VertexFlag {
inline constexpr int SplineControl = 16, Spatial = 32, Mesh = 64, FaceMesh = 128;
}
namespace DimensionType {
inline constexpr int Mask = 15, Ordinate = 6, OwnsBlock = 32, AlongX = 64;
}

// Sorts the body into marked subclasses. False when it had them, or its type is not one of the old ones.
bool addMissingMarkers(Record& record);

// Of the records of that table; empty for a table that is not a standard one.
std::string_view markerOfTable(std::string_view table);

}  // namespace dxf
