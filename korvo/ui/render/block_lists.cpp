#include "korvo/ui/render/block_lists.h"

namespace KdRender {

BlockLists::BlockLists(KdDbDatabase& database) : database_(database), styles_(database) { database.addReactor(this); }

BlockLists::~BlockLists() { database_.removeReactor(this); }

void BlockLists::setLeftOut(IdSet entities) {
  if (entities == leftOut_) return;
  leftOut_ = std::move(entities);
  modelIsCurrent_ = false;
}

void BlockLists::objectChanged(KdDbObjectId id, KdDbObjectId ownerId) {
  // Changes come in runs of one owner.
  if (!lastChanged_ || lastOwner_ != ownerId) {
    lastOwner_ = ownerId;
    lastChanged_ = &changedByOwner_[ownerId];
  }
  lastChanged_->push_back(id);
}

bool BlockLists::catchUp() {
  if (!changedByOwner_.empty()) styles_.refresh();
  bool changed = forgetChangedObjects();
  if (changed) forgetMovedReferences();
  if (!std::exchange(modelIsCurrent_, true)) changed |= updateModelSpace();
  return changed;
}

// Read where they lie, for a large drawing would otherwise have them all copied at its first recording, where its lists
// are made: the copy's room would stay with the process beside them.
bool BlockLists::updateModelSpace() {
  std::vector<const KdDbEntity*> copy;
  const auto entities = database_.modelSpace().entities(copy);
  if (leftOut_.empty()) return update(model_, entities);
  if (copy.empty()) copy.assign(entities.begin(), entities.end());
  std::erase_if(copy, [&](auto* entity) { return leftOut_.contains(entity->objectId()); });
  return update(model_, copy);
}

// True when a table record or the contents of a block definition were among them.
bool BlockLists::forgetChangedObjects() {
  bool definitionsChanged = false;
  lastChanged_ = nullptr;
  for (auto& [owner, ids] : std::exchange(changedByOwner_, {})) {
    if (!std::ranges::is_sorted(ids)) std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
    if (owner == database_.modelSpace().objectId()) {
      // A left-out entity is not in the list, or leaving it out has outdated the list already.
      std::erase_if(ids, [&](KdDbObjectId id) { return leftOut_.contains(id); });
      if (ids.empty()) continue;
      model_.forget(ids);
      modelIsCurrent_ = false;
    } else if (const auto definition = definitions_.find(owner); definition != definitions_.end()) {
      definition->second.list.forget(ids);
      definition->second.isCurrent = false;
      definitionsChanged = true;
    } else {
      const auto isRecord = [](KdDbObjectId id) { return bool(KdDbPtr<const KdDbTableRecord>{id}); };
      definitionsChanged |= isRecord(owner) || std::ranges::any_of(ids, isRecord);
    }
  }
  return definitionsChanged;
}

void BlockLists::forgetMovedReferences() {
  IdSet moved;
  for (auto& [block, footprint] : footprints_)
    if (const auto now = footprintOf(block); std::exchange(footprint, now) != now) moved.insert(block);
  if (moved.empty()) return;

  model_.forgetReferencesTo(moved);
  modelIsCurrent_ = false;
  for (auto& [block, definition] : definitions_) {
    definition.list.forgetReferencesTo(moved);
    definition.isCurrent = false;
  }
}

const DisplayList& BlockLists::definition(KdDbObjectId block) {
  // A look-up alone changes nothing, which lets painters share the lists.
  if (const auto found = definitions_.find(block); found != definitions_.end() && found->second.isCurrent)
    return found->second.list;
  auto& definition = definitions_[block];
  if (!std::exchange(definition.isCurrent, true)) {
    const KdDbPtr<const KdDbBlockTableRecord> record{block};
    update(definition.list, record ? record->entities() : std::vector<const KdDbEntity*>());
  }
  return definition.list;
}

void BlockLists::recordReachable() {
  std::unordered_set<KdDbObjectId> reached;
  std::vector<const DisplayList*> lists{&model_};
  while (!lists.empty()) {
    const DisplayList& list = *lists.back();
    lists.pop_back();
    for (const auto& batch : list.batches())
      for (const auto& insertion : batch.insertions)
        if (reached.insert(insertion.block).second) lists.push_back(&definition(insertion.block));
  }
}

bool BlockLists::update(DisplayList& list, KdDbEntityView entities) {
  if (!list.update(entities, styles_, threads_)) return false;
  for (const auto& batch : list.batches())
    for (const auto& insertion : batch.insertions)
      if (!footprints_.contains(insertion.block)) footprints_[insertion.block] = footprintOf(insertion.block);
  return true;
}

BlockLists::Footprint BlockLists::footprintOf(KdDbObjectId block) {
  const KdDbPtr<const KdDbBlockTableRecord> record{block};
  if (!record) return {};
  const auto extents = record->extents();
  return {record->origin, extents.minPoint(), extents.maxPoint()};
}

}  // namespace KdRender
