// From records to the named records of a drawing and back. `kept` is the record that one was read from, or an empty
// one.
#pragma once

#include <optional>

#include "korvo/database/database.h"
#include "korvo/dxf/fields.h"

namespace dxf {

inline constexpr std::string_view kActiveViewport = "*Active";

// With the name and the flags that all table records start with.
Draft startTableDraft(std::string_view table, std::string_view name, int flags);

// A value that is no number counts as 0.
void readFields(const Record& record, KdDbLayerTableRecord& layer);
void readFields(const Record& record, KdDbLinetypeTableRecord& linetype);
void readFields(const Record& record, KdDbTextStyleTableRecord& style);
void readFields(const Record& record, KdDbDimStyleTableRecord& style);

Draft draftRecord(const KdDbLayerTableRecord& layer, const Record& kept);
Draft draftRecord(const KdDbLinetypeTableRecord& linetype, const Record& kept);
Draft draftRecord(const KdDbTextStyleTableRecord& style, const Record& kept);
Draft draftRecord(const KdDbDimStyleTableRecord& style, const Record& kept);

// A block has a record in the table of blocks, and one that begins its definition.
void readBlockBegin(const Record& record, KdDbBlockTableRecord& block);
Draft draftBlockBegin(std::string_view name, const KdGePoint3d& origin, const Record& kept);
Draft draftBlockEnd();
Draft draftBlockRecord(std::string_view name);

std::optional<KdDbView> readView(const Record& viewport);
Draft draftViewport(const KdDbView& view, const Record& kept);

}  // namespace dxf
