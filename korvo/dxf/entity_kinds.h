// The specific part of each kind of entity. Reading gives the coordinates that the record has, whatever its plane.
// `kept` is the record that the entity was read from when that is of the same type, and else an empty one.
#pragma once

#include "korvo/database/annotations.h"
#include "korvo/database/block.h"
#include "korvo/database/curves.h"
#include "korvo/dxf/fields.h"

namespace dxf {

// polylines.cpp
void readFields(FieldReader& file, const Record& record, KdDbPolyline& polyline);
void readFields(FieldReader& file, const Record& record, KdDb2dPolyline& polyline);
void readFields(FieldReader& file, const Record& record, KdDb3dPolyline& polyline);
void draftFields(Draft& draft, const Record& kept, const KdDbPolyline& polyline);
void draftFields(Draft& draft, const Record& kept, const KdDb2dPolyline& polyline);
void draftFields(Draft& draft, const Record& kept, const KdDb3dPolyline& polyline);

// texts.cpp
void readFields(FieldReader& file, const Record& record, KdDbText& text);
void readFields(FieldReader& file, const Record& record, KdDbMText& text);
void readFields(FieldReader& file, const Record& record, KdDbAttribute& attribute);
void draftFields(Draft& draft, const Record& kept, const KdDbText& text);
void draftFields(Draft& draft, const Record& kept, const KdDbMText& text);
void draftFields(Draft& draft, const Record& kept, const KdDbAttribute& attribute);

// hatch.cpp
void readFields(FieldReader& file, const Record& record, KdDbHatch& hatch);
void draftFields(Draft& draft, const Record& kept, const KdDbHatch& hatch);

// dimension.cpp
void readFields(FieldReader& file, const Record& record, KdDbOrdinateDimension& dimension);
void draftFields(Draft& draft, const Record& kept, const KdDbOrdinateDimension& dimension);
// What takes the database: the style of the text, which is filed as a handle, and the block that shows the dimension.
void readTextStyle(const Record& record, const KdDbDatabase& database, KdDbOrdinateDimension& dimension);
Draft draftDimension(const KdDbOrdinateDimension& dimension, std::string_view blockName, const KdDbDatabase& database,
                     const Record& kept);

}  // namespace dxf
