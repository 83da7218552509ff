/*
 * Keeps a block's entity index and its tally of nested blocks in step as members come and go, and
 * from these answers whether one block holds another and brings extents up to date. Once a block
 * has been referenced, linking or unlinking a member raises a count in the store. A block whose
 * own mark differs from that count measures its references again when next asked.
 */
#include "korvo/database/store/block_contents.h"

#include <unordered_set>

#include "korvo/database/store/store.h"

KdDbBlockContents* KdDbBlockContents::of(KdDbObjectId blockId) {
  const auto* block = KdDbStore::objectOf<KdDbBlockTableRecord>(blockId);
  return block ? block->contents_.get() : nullptr;
}

void KdDbBlockContents::link(KdDbObject& member) {
  auto& entity = static_cast<KdDbEntity&>(member);
  index_.add(entity);
  if (typeid(entity) == typeid(KdDbBlockReference)) {
    const auto nested = static_cast<KdDbBlockReference&>(entity).block;
    references_.emplace(&entity, nested);
    ++referenceCounts_[nested];
  }
  noteChange();
}

void KdDbBlockContents::unlink(KdDbObject& member) {
  auto& entity = static_cast<KdDbEntity&>(member);
  index_.remove(entity);
  // Goes by the id noted in link, as the reference may name another block by now. With two
  // references to B, one of them switched to C, memberChanged takes B from 2 to 1 and then sets C
  // to 1.
  if (const auto reference = references_.extract(&entity))
    if (--referenceCounts_[reference.mapped()] == 0) referenceCounts_.erase(reference.mapped());
  noteChange();
}

void KdDbBlockContents::memberChanged(KdDbObject& member) {
  unlink(member);
  link(member);
}

void KdDbBlockContents::noteChange() const {
  if (referenced_) ++KdDbStore::of(block_.objectId())->definitionChanges;
}

std::uint64_t KdDbBlockContents::definitionChanges() const {
  const auto* store = KdDbStore::of(block_.objectId());
  // Without a store the answer equals the mark, so the count alone never asks for a new
  // measurement.
  return store ? store->definitionChanges : measuredAt_;
}

std::vector<KdDbBlockContents*> KdDbBlockContents::nestedBlocks() const {
  std::vector<KdDbBlockContents*> blocks;
  for (const auto& [id, count] : referenceCounts_)
    if (auto* nested = of(id)) blocks.push_back(nested);
  return blocks;
}

bool KdDbBlockContents::contains(const KdDbBlockContents& other) const {
  if (!other.referenced_) return this == &other;
  std::unordered_set<const KdDbBlockContents*> seen;
  std::vector<const KdDbBlockContents*> waiting{this};
  while (!waiting.empty()) {
    const auto* block = waiting.back();
    waiting.pop_back();
    if (block == &other) return true;
    // A block reached by two routes is walked once, which also ends the walk if blocks contain
    // each other.
    for (const auto* nested : block->nestedBlocks())
      if (seen.insert(nested).second) waiting.push_back(nested);
  }
  return false;
}

bool KdDbBlockContents::needsMeasuring() const {
  return !measuring_ && (!index_.isMeasured() || measuredAt_ != definitionChanges());
}

void KdDbBlockContents::measureEntities() {
  // The old mark is compared with the count now: if they differ, an inner block may have changed
  // size while the references to it did not.
  if (std::exchange(measuredAt_, definitionChanges()) != definitionChanges())
    for (const auto& [reference, nested] : references_) index_.remeasure(*reference);
  index_.measure();
}

// Inner blocks first, so that every reference finds the extents of its block ready.
KdDbEntityIndex& KdDbBlockContents::measuredIndex() {
  struct Visit {
    KdDbBlockContents* block;
    bool innerBlocksDone = false;
  };
  std::vector<Visit> visits;
  if (needsMeasuring()) visits.push_back({this});
  while (!visits.empty()) {
    // A copy, because the element is popped next. If A holds B, A is pushed again as done with B
    // above it, so B is measured first.
    const auto [block, innerBlocksDone] = visits.back();
    visits.pop_back();
    if (innerBlocksDone) {
      block->measureEntities();
      block->measuring_ = false;
    } else if (block->needsMeasuring()) {
      block->measuring_ = true;
      visits.push_back({block, true});
      for (auto* nested : block->nestedBlocks()) visits.push_back({nested});
    }
  }
  return index_;
}
