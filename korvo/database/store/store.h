// The inside of a database. It owns the objects by handle, and every change to the drawing passes through it, so that
// owners, the journal and the reactors all hear of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "korvo/database/database.h"
#include "korvo/database/store/handle_table.h"
#include "korvo/database/store/journal.h"

class KdDbStore {
 public:
  KdDbStore(KdDbDatabase& database, KdDbDatabase::Bare start);
  ~KdDbStore();

  static const std::vector<KdDbStore*>& all();
  static KdDbStore& of(const KdDbDatabase& database) { return *database.store_; }
  // Null for a null id and for one whose database has ended.
  static KdDbStore* of(KdDbObjectId id);
  // Null when that database has ended.
  static KdDbStore* ofSerial(std::uint32_t serial);
  // Null also for an erased id, and for an object that is no T.
  template <class T = KdDbObject>
  static T* objectOf(KdDbObjectId id) {
    const auto* store = of(id);
    return store ? dynamic_cast<T*>(store->find(id.handle())) : nullptr;
  }
  static auto& placeOf(KdDbObject& object) { return object.place_; }
  // Ends the store for the database's part, without freeing what it holds.
  static void leave(std::unique_ptr<KdDbStore> store);

  KdDbObjectId idOf(std::uint64_t handle) const { return {serial_, handle}; }
  KdDbObject* find(std::uint64_t handle) const { return objects_.find(handle); }
  std::uint64_t nextHandle() const { return nextHandle_; }
  // Keeps a handle that stored data refers to from being given to a new object.
  void protectHandle(std::uint64_t handle);

  // Changes that are recorded and announced.
  KdDbObjectId add(std::unique_ptr<KdDbObject> object, KdDbOwner* home, KdDbObjectId ownerId, std::uint64_t fileHandle);
  void erase(KdDbObject& object);
  void replace(KdDbObject& old, std::unique_ptr<KdDbObject> replacement);

  // Their bare forms, with which the journal plays them back.
  void attach(KdDbOwned object);
  KdDbOwned detach(KdDbObject& object);
  KdDbOwned exchange(KdDbObject& old, KdDbOwned replacement);
  void tellOwner(KdDbObject& changed);
  void tellReactors(KdDbObjectId id, KdDbObjectId ownerId) const;

  // Puts what `standIn` gives, if anything, in the place of each object, erased ones included. It is no change.
  void substitute(const std::function<std::unique_ptr<KdDbObject>(const KdDbObject&)>& standIn);

  ErrorStatus open(KdDbObject& object, OpenMode mode);
  void close(KdDbObject& object, OpenMode mode);
  int openCount() const { return openCount_; }
  // Records what has so far been written to the open objects.
  void recordWriters();
  // Takes their present state as recorded.
  void rebaseWriters();

  bool isModified() const;
  void markSaved();

  KdDbDatabase& database;
  KdDbTable<KdDbLayerTableRecord> layers{*this};
  KdDbTable<KdDbLinetypeTableRecord> linetypes{*this};
  KdDbTable<KdDbTextStyleTableRecord> textStyles{*this};
  KdDbTable<KdDbDimStyleTableRecord> dimStyles{*this};
  KdDbTable<KdDbBlockTableRecord> blocks{*this};
  KdDbDictionary* namedObjects = nullptr;
  KdDbJournal journal{*this};
  KdDbUndoHistory history{*this};
  std::vector<KdDbDatabaseReactor*> reactors;
  // Counts the changes that may alter the extents of block references.
  std::uint64_t definitionChanges = 0;

 private:
  struct Writer {
    KdDbObject* object;
    KdDbImage recorded;
  };

  bool holds(const KdDbObject& object) const { return find(object.objectId().handle()) == &object; }
  bool hasUnrecordedChange(const Writer& writer) const;
  // Reports what changed since the writer's image; when the writer goes on writing, its image becomes the present one.
  void record(Writer& writer, bool goesOn);

  std::uint32_t serial_;
  std::uint64_t nextHandle_, nextOrder_ = 0, savedRevision_ = 0;
  KdDbHandleTable objects_;
  std::vector<Writer> writers_;
  int openCount_ = 0;
};
