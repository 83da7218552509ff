// wblock and insert. Where the target has a layer, style or block of the same name, the target's own holds.
#include <unordered_map>
#include <unordered_set>

#include "korvo/database/database.h"
#include "korvo/database/store/block_contents.h"
#include "korvo/database/store/fields.h"
#include "korvo/database/store/store.h"
#include "korvo/desktop/text.h"

namespace {

using Entities = std::vector<const KdDbEntity*>;

// Such a name is only a number, which means something else in each drawing.
bool isAnonymous(std::string_view blockName) { return blockName.starts_with('*'); }

// The target's block that takes the place of one of the source; null when that has to be copied.
KdDbObjectId counterpartOf(const KdDbBlockTableRecord& block, const KdDbDatabase& target) {
  // Within one drawing the same number does mean the same block, so it may be matched by name
  // there.
  if (isAnonymous(block.name) && block.database() != &target) return {};
  return target.blocks().idAt(block.name);
}

// Visits each copy, and brings along what it names.
class Copier final : private KdDbFieldVisitor {
 public:
  Copier(const KdDbDatabase& source, KdDbDatabase& target) : source_(source), target_(target) {}

  // Only the outermost entities are moved; those in nested blocks stay in their block's own
  // coordinates. Filling one block may queue further ones, so the loop runs until none is left. It
  // ends because each source block is queued once, however many references lead to it.
  void copy(const Entities& entities, KdDbBlockTableRecord& into, const KdGeMatrix3d& transform = {}) {
    append(entities, into, transform);
    while (!emptyBlocks_.empty()) {
      // The pair is copied out before the call, as append may add to the same vector.
      const auto [from, to] = emptyBlocks_.back();
      emptyBlocks_.pop_back();
      append(from->entities(), *to, {});
    }
  }

 private:
  void append(const Entities& entities, KdDbBlockTableRecord& into, const KdGeMatrix3d& transform) {
    const bool moves = transform != KdGeMatrix3d{};
    for (const auto* entity : entities) {
      auto copy = entity->clone();
      // The visit must come before appending: it turns the block ids of the source into those of
      // the target, and a block refuses an entity that refers to a missing block.
      copy->visitFields(*this);
      if (moves) copy->transformBy(transform);
      into.append(std::move(copy));
    }
  }

  // Copies a record by name unless the target has one or the source lacks it. Visiting the copy
  // brings what the record itself names, by recursion, before the record is added.
  template <class Record>
  void bring(const KdDbTable<Record>& from, KdDbTable<Record>& to, std::string_view name) {
    const auto* record = to.has(name) ? nullptr : from.find(name);
    if (!record) return;
    auto copy = std::make_unique<Record>(*record);
    copy->visitFields(*this);
    to.add(std::move(copy));
  }

  void recordName(KdDbNameKind kind, KdDbName& name) override {
    switch (kind) {
      case KdDbNameKind::Layer: return bring(source_.layers(), target_.layers(), name);
      case KdDbNameKind::Linetype: return bring(source_.linetypes(), target_.linetypes(), name);
      case KdDbNameKind::TextStyle: return bring(source_.textStyles(), target_.textStyles(), name);
      case KdDbNameKind::DimStyle: return bring(source_.dimStyles(), target_.dimStyles(), name);
    }
  }

  // Puts the target's id in place of the source's. The first reference settles the counterpart,
  // and later ones find it in the map. An id that leads to no block becomes null.
  void block(KdDbObjectId& id) override {
    const auto* original = KdDbStore::objectOf<KdDbBlockTableRecord>(id);
    auto& counterpart = blocks_[id];
    if (original && !counterpart) counterpart = counterpartOf(*original, target_);
    if (original && !counterpart) counterpart = addEmptyCopy(*original);
    id = counterpart;
  }

  // Adds the block without its entities, which copy fills in later, since a block can take
  // entities only once it has an id. Only a taken name is replaced: if "*U1" and "*U2" exist in
  // the target, a copy of "*U1" tries both again and becomes "*U3".
  KdDbObjectId addEmptyCopy(const KdDbBlockTableRecord& original) {
    auto block = std::make_unique<KdDbBlockTableRecord>();
    block->name = original.name;
    while (target_.blocks().has(block->name)) block->name = "*U" + std::to_string(++anonymousNumber_);
    block->origin = original.origin;
    block->setFileData(original.sharedFileData());
    // The address stays good when the pointer is moved into the table.
    emptyBlocks_.emplace_back(&original, block.get());
    return target_.blocks().add(std::move(block));
  }

  const KdDbDatabase& source_;
  KdDbDatabase& target_;
  std::unordered_map<KdDbObjectId, KdDbObjectId> blocks_;
  std::vector<std::pair<const KdDbBlockTableRecord*, KdDbBlockTableRecord*>> emptyBlocks_;
  std::size_t anonymousNumber_ = 0;
};

// Whether a copy of `contents` in the target would refer, at any depth, to the target's block of this name.
bool wouldReach(const KdDbBlockTableRecord& contents, const KdDbDatabase& target, std::string_view blockName) {
  // Null when the target has no such block yet; then only a nested block of that name can close
  // the circle.
  const auto* existing = KdDbBlockContents::of(target.blocks().idAt(blockName));
  std::unordered_set<KdDbObjectId> seen;
  std::vector<const KdDbBlockTableRecord*> waiting{&contents};
  while (!waiting.empty()) {
    const auto entities = waiting.back()->entities();
    waiting.pop_back();
    for (const auto* entity : entities) {
      const auto* reference = dynamic_cast<const KdDbBlockReference*>(entity);
      if (!reference || !seen.insert(reference->block).second) continue;
      const auto* nested = KdDbStore::objectOf<KdDbBlockTableRecord>(reference->block);
      if (!nested) continue;
      // Where the target has a counterpart, that one will be used, so its contents count and not
      // the source's. Suppose "A" is inserted and its contents refer to "B": a target "B" that
      // holds "A" is a circle, but a source "B" that holds "A" does no harm if the target's own
      // "B" does not.
      const auto* counterpart = KdDbBlockContents::of(counterpartOf(*nested, target));
      if (kdutEqualNoCase(nested->name, blockName)) return true;
      if (counterpart && existing && counterpart->contains(*existing)) return true;
      if (!counterpart) waiting.push_back(nested);
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<KdDbDatabase> KdDbDatabase::wblock(std::span<const KdDbObjectId> entities,
                                                   const KdGePoint3d& basePoint) const {
  // Ids that lead to no entity, or belong to another drawing, are passed over.
  Entities found;
  for (const auto id : entities)
    if (const auto* entity = KdDbStore::objectOf<KdDbEntity>(id); entity && id.database() == this)
      found.push_back(entity);

  // It starts bare, so that this drawing's own layer "0" and standard styles come along.
  auto target = std::make_unique<KdDbDatabase>(Bare{});
  // The base point becomes the new origin: with base (5,2), a point at (7,2) lands at (2,0).
  Copier(*this, *target).copy(found, target->modelSpace(), KdGeMatrix3d::translation(KdGePoint3d{} - basePoint));
  target->linetypeScale = linetypeScale;
  // Only after the copying, since a record that is already there would keep the source's from
  // coming.
  target->addMissingDefaults();
  return target;
}

void KdDbDatabase::insert(const KdGeMatrix3d& transform, const KdDbDatabase& source) {
  Copier(source, *this).copy(source.modelSpace().entities(), modelSpace(), transform);
}

KdDbObjectId KdDbDatabase::insert(std::string_view blockName, const KdDbDatabase& source) {
  const auto& contents = source.modelSpace();
  // Refusal has to come before the old contents are erased below, so that a refused insertion
  // changes nothing.
  if (blockName.empty() || kdutEqualNoCase(blockName, kModelSpace) || wouldReach(contents, *this, blockName)) return {};

  const auto id = blocks().ensure(blockName);
  const KdDbPtr<KdDbBlockTableRecord> block{id, OpenMode::Write};
  if (!block) return {};
  // An existing block is emptied and refilled under the same id, so references to it show the new
  // contents. The loop runs over a list of its own, which erasing does not shorten.
  for (const auto* old : block->entities()) kddbErase(old->objectId());
  block->origin = contents.origin;
  Copier(source, *this).copy(contents.entities(), *block);
  return id;
}
