// The display lists of a drawing's blocks, kept in step with its database.
#pragma once

#include <unordered_map>

#include "korvo/ui/render/display_list.h"

namespace KdRender {

class BlockLists final : private KdDbDatabaseReactor {
 public:
  explicit BlockLists(KdDbDatabase& database);
  ~BlockLists() override;
  BlockLists(const BlockLists&) = delete;
  BlockLists& operator=(const BlockLists&) = delete;

  // Entities of model space that its list is to do without. Their changes do not outdate it.
  void setLeftOut(IdSet entities);

  // Threads that record the lists, one for each core for 0.
  void setThreads(unsigned threads) { threads_ = threads; }

  // Takes in the changes since the last call, and tells whether they can be seen. It comes before any painting.
  bool catchUp();

  const DisplayList& modelSpace() const { return model_; }
  // Recorded on first use.
  const DisplayList& definition(KdDbObjectId block);
  // Records every definition that model space reaches, so that painters on several threads only look them up.
  void recordReachable();
  Styles& styles() { return styles_; }

 private:
  struct Definition {
    DisplayList list;
    bool isCurrent = false;
  };
  // What a reference takes from its block when it is recorded.
  struct Footprint {
    KdGePoint3d origin, min, max;
    bool operator==(const Footprint&) const = default;
  };

  void objectChanged(KdDbObjectId id, KdDbObjectId ownerId) override;
  bool forgetChangedObjects();
  void forgetMovedReferences();
  bool updateModelSpace();
  bool update(DisplayList& list, KdDbEntityView entities);
  static Footprint footprintOf(KdDbObjectId block);

  KdDbDatabase& database_;
  Styles styles_;
  DisplayList model_;
  bool modelIsCurrent_ = false;
  IdSet leftOut_;
  unsigned threads_ = 0;
  std::unordered_map<KdDbObjectId, Definition> definitions_;
  std::unordered_map<KdDbObjectId, Footprint> footprints_;
  // A drawing of many entities changes them by the million, so they are noted as they come, and sorted once.
  std::unordered_map<KdDbObjectId, std::vector<KdDbObjectId>> changedByOwner_;
  KdDbObjectId lastOwner_;
  std::vector<KdDbObjectId>* lastChanged_ = nullptr;  // that owner's, in changedByOwner_
};

}  // namespace KdRender
