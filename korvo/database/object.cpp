/*
 * Opens, closes and erases objects by id, and keeps the one-word references to their file data.
 * Ids are resolved through KdDbStore, which also does the opening, closing and erasing itself.
 * Each successful kddbOpenObject must be matched by one kddbCloseObject in the same mode, because
 * the open count decides when an abandoned object is deleted.
 */
#include "korvo/database/object.h"

#include <atomic>
#include <ranges>

#include "korvo/database/store/store.h"

std::shared_ptr<const KdDbFileData> KdDbFileData::rowAlone(std::uint32_t, std::uint64_t,
                                                           const std::shared_ptr<const KdDbFileData>&) const {
  return nullptr;
}

// Copies share one of these, as copies of a shared pointer share its count.
struct KdDbFileDataRef::Shared {
  std::shared_ptr<const KdDbFileData> data;
  std::atomic<std::size_t> users = 1;
};

KdDbFileDataRef::KdDbFileDataRef(std::shared_ptr<const KdDbFileData> data)
    : bits_(data ? reinterpret_cast<std::uint64_t>(new Shared{std::move(data)}) : 0) {}

KdDbFileDataRef KdDbFileDataRef::row(std::uint32_t databaseSerial, std::uint32_t row) {
  KdDbFileDataRef ref;
  // Bits 33 to 63 hold the row, 1 to 32 the serial, and bit 0 the mark, which is clear in the
  // aligned address of a Shared. A row above kKdDbLastFileDataRow would lose its top bits.
  ref.bits_ = std::uint64_t{row} << kRowShift | std::uint64_t{databaseSerial} << 1 | kRowBit;
  return ref;
}

// Relaxed is enough: the reference being copied already keeps the Shared alive.
void KdDbFileDataRef::hold() const { reinterpret_cast<Shared*>(bits_)->users.fetch_add(1, std::memory_order_relaxed); }

void KdDbFileDataRef::release() const {
  auto* shared = reinterpret_cast<Shared*>(bits_);
  // Whoever takes the count from 1 to 0 deletes, after seeing what the other threads did before
  // they let go.
  if (shared->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared;
}

const KdDbFileData* KdDbFileDataRef::get() const { return shared().get(); }

const std::shared_ptr<const KdDbFileData>& KdDbFileDataRef::shared() const {
  static const std::shared_ptr<const KdDbFileData> none;
  return bits_ && !isRow() ? reinterpret_cast<const Shared*>(bits_)->data : none;
}

bool KdDbFileDataRef::operator==(const KdDbFileDataRef& other) const {
  // References made separately from one shared pointer have different Shared blocks, so the data's
  // addresses are compared, not the bits.
  return isRow() || other.isRow() ? bits_ == other.bits_ : get() == other.get();
}

KdDbFileDataRef KdDbObject::sharedFileData() const {
  if (!fileData_.isRow()) return fileData_;
  const KdDbStore* store = KdDbStore::ofSerial(fileData_.rowSerial());
  const auto& whole = store ? store->database.fileData : nullptr;
  // The row's database is gone or has no file data, so the copy gets none.
  if (!whole) return {};
  return whole->rowAlone(fileData_.rowIndex(), place_.handle, whole);
}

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
  // Counted only after every check has passed, so a failed open leaves nothing to close.
  ++KdDbStore::placeOf(*found).openCount;
  object = found;
  return ErrorStatus::Ok;
}

void kddbCloseObject(KdDbObject& object, OpenMode mode) {
  if (auto* store = KdDbStore::of(object.objectId())) store->close(object, mode);
  // The count falls even if the store is gone. The deletion comes last, since the store's close
  // still uses the object.
  if (auto& place = KdDbStore::placeOf(object); --place.openCount == 0 && place.abandoned) delete &object;
}

namespace {

// A dictionary's entries go before it, so that undo brings it back before them.
void eraseWithEntries(KdDbStore& store, KdDbObject& entry) {
  std::vector<KdDbObject*> doomed{&entry};
  // The list grows during the loop, hence an index. Dictionary A with B and C, and D inside B,
  // gives A, B, C, D, erased from D back to A.
  for (std::size_t i = 0; i < doomed.size(); ++i)
    if (const auto* dictionary = dynamic_cast<const KdDbDictionary*>(doomed[i]))
      for (const auto& inner : dictionary->entries()) doomed.push_back(store.find(inner.id.handle()));
  for (auto* object : std::views::reverse(doomed)) store.erase(*object);
}

}  // namespace

bool kddbErase(KdDbObjectId id) {
  auto* object = KdDbStore::objectOf(id);
  // Table records have no owner, so they are refused here.
  if (!object || !object->ownerId()) return false;
  auto& store = *KdDbStore::of(id);
  if (KdDbStore::placeOf(*object).isEntry)
    eraseWithEntries(store, *object);
  else
    store.erase(*object);
  return true;
}
