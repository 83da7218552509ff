// What a block holds, and how blocks nest. Nesting may be of any depth, so nothing here recurses.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "korvo/database/block.h"
#include "korvo/database/store/entity_index.h"

class KdDbBlockContents final : public KdDbOwner {
 public:
  explicit KdDbBlockContents(const KdDbBlockTableRecord& block) : block_(block) {}
  // Null when the id is not that of a block.
  static KdDbBlockContents* of(KdDbObjectId blockId);

  void link(KdDbObject& member) override;
  void unlink(KdDbObject& member) override;
  std::uint64_t ownerHandle() const override { return block_.objectId().handle(); }
  void memberChanged(KdDbObject& member) override;

  void markReferenced() { referenced_ = true; }
  // Whether this is the other block, or refers to it at any depth.
  bool contains(const KdDbBlockContents& other) const;

  const KdDbEntityIndex& index() const { return index_; }
  void reserve(std::size_t count) { index_.reserve(count); }
  // With the extents of every entity brought up to date.
  KdDbEntityIndex& measuredIndex();

 private:
  std::vector<KdDbBlockContents*> nestedBlocks() const;
  std::uint64_t definitionChanges() const;
  void noteChange() const;
  bool needsMeasuring() const;
  void measureEntities();

  const KdDbBlockTableRecord& block_;
  KdDbEntityIndex index_;
  std::unordered_map<KdDbEntity*, KdDbObjectId> references_;  // each with the block that it was linked with
  std::unordered_map<KdDbObjectId, std::size_t> referenceCounts_;
  std::uint64_t measuredAt_ = 0;  // the store's count of definition changes
  bool referenced_ = false;       // now or earlier
  bool measuring_ = false;        // half way through an undo, blocks may for a moment contain each other
};
