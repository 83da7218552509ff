// From records to entities and back.
#pragma once

#include <memory>

#include "korvo/database/database.h"
#include "korvo/dxf/fields.h"

namespace dxf {

// Whether reading a record of this type opens another object, which only one thread may do at a time. Records of all
// other types can be read on many threads at once while the database does not change.
bool readsAlone(std::string_view type);

// A proxy when the host does not know the kind, or cannot make sense of the record.
std::unique_ptr<KdDbEntity> readEntity(const Record& record, const KdDbDatabase& database);
std::unique_ptr<KdDbProxyEntity> readProxy(const Record& record);

// `kept` is the record that the entity was read from, or an empty one. A proxy's draft has no specific part.
Draft draftEntity(const KdDbEntity& entity, const Record& kept);

// A reference that names its block itself, which need not be one of the database.
Draft draftReference(const KdDbBlockReference& reference, std::string_view blockName);

// What all entities have.
void readCommonFields(const Record& record, KdDbEntity& entity);
Draft startDraft(std::string_view type, const KdDbEntity& entity, const Record& kept);

// Whether the entity belongs to a paper space, which the host keeps as a block that it does not show.
bool isOnPaper(const Record& record);
void draftOnPaper(Draft& draft, bool isOnPaper);

// The kept record of the n-th follower, or an empty one when the entity no longer has as many as it had.
const Record& keptFollower(const Record& kept, std::size_t n, std::size_t count);
void addEndMark(Draft& draft, const KdDbEntity& entity);

}  // namespace dxf
