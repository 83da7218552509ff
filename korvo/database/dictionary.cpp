/*
 * Keeps a dictionary's members as plain pointers sorted by their order number, while name and
 * order lie in each object's place in the store. add() names the object and hands it to the store
 * with this dictionary as owner; link() and unlink() maintain the list.
 */
#include "korvo/database/dictionary.h"

#include <algorithm>

#include "korvo/database/store/store.h"

namespace {

const std::string& nameOf(KdDbObject* member) { return *KdDbStore::placeOf(*member).entryName(); }
std::uint64_t orderOf(KdDbObject* member) { return KdDbStore::placeOf(*member).order; }

}  // namespace

KdDbObjectId KdDbDictionary::idAt(std::string_view name) const {
  // A linear search, because the list is sorted by order and not by name.
  const auto found = std::ranges::find(members_, name, nameOf);
  return found == members_.end() ? KdDbObjectId{} : (*found)->objectId();
}

std::vector<KdDbDictionary::Entry> KdDbDictionary::entries() const {
  std::vector<Entry> entries;
  for (auto* member : members_) entries.push_back({nameOf(member), member->objectId()});
  return entries;
}

KdDbObjectId KdDbDictionary::add(std::string name, std::unique_ptr<KdDbObject> object, std::uint64_t fileHandle) {
  if (!object || !objectId().isValid() || idAt(name)) return {};
  KdDbStore::placeOf(*object).setEntryName(std::make_unique<std::string>(std::move(name)));
  return KdDbStore::of(objectId())->add(std::move(object), this, objectId(), fileHandle);
}

void KdDbDictionary::link(KdDbObject& member) {
  // Inserting by order puts a member linked late where it belongs: among 1, 2 and 4, number 3 goes
  // before 4.
  members_.insert(std::ranges::upper_bound(members_, orderOf(&member), {}, orderOf), &member);
}

void KdDbDictionary::unlink(KdDbObject& member) { std::erase(members_, &member); }
