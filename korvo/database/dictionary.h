#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/database/object.h"

// Owns objects by name. It needs no opening for write: adding and erasing entries is recorded for undo by itself.
class KdDbDictionary final : public KdDbObject, private KdDbOwner {
 public:
  struct Entry {
    std::string name;
    KdDbObjectId id;
  };

  KdDbDictionary() = default;
  KdDbDictionary(const KdDbDictionary&) = delete;
  KdDbDictionary& operator=(const KdDbDictionary&) = delete;

  // Null when there is no such entry.
  KdDbObjectId idAt(std::string_view name) const;
  // In the order in which they were added.
  std::vector<Entry> entries() const;

  // Null, and the object is dropped, when the name is taken or the dictionary is in no database.
  KdDbObjectId add(std::string name, std::unique_ptr<KdDbObject> object, std::uint64_t fileHandle = 0);

 private:
  void link(KdDbObject& member) override;
  void unlink(KdDbObject& member) override;
  std::uint64_t ownerHandle() const override { return objectId().handle(); }

  std::vector<KdDbObject*> members_;
};
