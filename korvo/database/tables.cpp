#include "korvo/database/tables.h"

#include <unordered_map>

#include "korvo/database/store/store.h"
#include "korvo/desktop/text.h"

namespace {

// Every appended entity looks its layer up, so names are compared as they stand, without an upper-case copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    constexpr unsigned char kLowerCaseBit = 0x20;
    std::size_t hash = 0;
    for (const unsigned char c : name) hash = hash * 33 + (c | kLowerCaseBit);
    return hash;
  }
};

struct SameName {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b || kdutEqualNoCase(a, b); }
};

}  // namespace

// Records leave only through undo, the last one first, so appending keeps their order.
class KdDbTableBase::Records final : public KdDbOwner {
 public:
  void link(KdDbObject& member) override {
    auto& record = static_cast<KdDbTableRecord&>(member);
    byName.emplace(record.name, &record);
    ids.push_back(record.objectId());
    byKeptName.clear();
  }
  void unlink(KdDbObject& member) override {
    std::erase_if(byName, [&](const auto& entry) { return entry.second == &member; });
    std::erase(ids, member.objectId());
    byKeptName.clear();
  }
  void memberChanged(KdDbObject& member) override {
    ++KdDbStore::of(member.objectId())->definitionChanges;
    byKeptName.clear();
  }
  std::uint64_t ownerHandle() const override { return 0; }

  std::unordered_map<std::string, KdDbTableRecord*, NameHash, SameName> byName;
  KdDbObjectIdArray ids;
  // Every appended entity looks its layer up; the few names of a drawing are found by the address of their kept text.
  std::unordered_map<const std::string*, KdDbTableRecord*> byKeptName;
};

KdDbTableBase::KdDbTableBase(KdDbStore& store) : store_(store), records_(std::make_unique<Records>()) {}
KdDbTableBase::~KdDbTableBase() = default;

KdDbObjectId KdDbTableBase::idAt(std::string_view name) const {
  const auto* record = findRecord(name);
  return record ? record->objectId() : KdDbObjectId{};
}

KdDbObjectId KdDbTableBase::idAtName(const KdDbName& name) const {
  auto [entry, isNew] = records_->byKeptName.try_emplace(&name.str());
  if (isNew) entry->second = findRecord(name);
  return entry->second ? entry->second->objectId() : KdDbObjectId{};
}

KdDbObjectIdArray KdDbTableBase::ids() const { return records_->ids; }

KdDbTableRecord* KdDbTableBase::findRecord(std::string_view name) const {
  const auto found = records_->byName.find(name);
  return found == records_->byName.end() ? nullptr : found->second;
}

KdDbObjectId KdDbTableBase::addRecord(std::unique_ptr<KdDbTableRecord> record, std::uint64_t fileHandle) {
  if (!record || record->name.empty() || has(record->name)) return {};
  return store_.add(std::move(record), records_.get(), {}, fileHandle);
}
