#include "korvo/database/object.h"

#include <ranges>

#include "korvo/database/store/store.h"

bool KdDbObjectId::isValid() const { return KdDbStore::objectOf(*this) != nullptr; }

KdDbDatabase* KdDbObjectId::database() const {
  const auto* store = KdDbStore::of(*this);
  return store ? &store->database : nullptr;
}

ErrorStatus kddbOpenObject(KdDbObjectId id, OpenMode mode, bool (*accepts)(const KdDbObject&), KdDbObject*& object) {
  object = nullptr;
  if (!id) return ErrorStatus::NullId;
  auto* found = KdDbStore::objectOf(id);
  if (!found) return ErrorStatus::WasErased;
  if (!accepts(*found)) return ErrorStatus::WrongClass;
  if (const auto status = KdDbStore::of(id)->open(*found, mode); status != ErrorStatus::Ok) return status;
  ++KdDbStore::placeOf(*found).openCount;
  object = found;
  return ErrorStatus::Ok;
}

void kddbCloseObject(KdDbObject& object, OpenMode mode) {
  if (auto* store = KdDbStore::of(object.objectId())) store->close(object, mode);
  if (auto& place = KdDbStore::placeOf(object); --place.openCount == 0 && place.abandoned) delete &object;
}

namespace {

// A dictionary's entries go before it, so that undo brings it back before them.
void eraseWithEntries(KdDbStore& store, KdDbObject& entry) {
  std::vector<KdDbObject*> doomed{&entry};
  for (std::size_t i = 0; i < doomed.size(); ++i)
    if (const auto* dictionary = dynamic_cast<const KdDbDictionary*>(doomed[i]))
      for (const auto& inner : dictionary->entries()) doomed.push_back(store.find(inner.id.handle()));
  for (auto* object : std::views::reverse(doomed)) store.erase(*object);
}

}  // namespace

bool kddbErase(KdDbObjectId id) {
  auto* object = KdDbStore::objectOf(id);
  if (!object || !object->ownerId()) return false;
  auto& store = *KdDbStore::of(id);
  if (KdDbStore::placeOf(*object).isEntry)
    eraseWithEntries(store, *object);
  else
    store.erase(*object);
  return true;
}
