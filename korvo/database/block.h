// Blocks hold entities; model space is the block that the window shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvo/database/entity.h"
#include "korvo/database/texts.h"

class KdDbBlockContents;

// An entity whose numbers have been checked by the rules of kddbAdmit ahead of its appending, on any thread, so that
// the drawing's thread, which appends it with KdDbBlockTableRecord::appendChecked, only checks the blocks that it
// refers to and completes it. It cannot be changed in between. A text keeps its start point, which its maker has worked
// out.
class KdDbCheckedEntity {
 public:
  explicit KdDbCheckedEntity(std::unique_ptr<KdDbEntity> entity);

  // False for an entity with a number that is not finite, which no block takes.
  bool isFit() const { return entity_ != nullptr; }
  // Asks for its first bytes to be brought near, for one who appends many in turn that were made on other cores.
  // Inlined always, as a call that has no effect but on the caches would be dropped.
  [[gnu::always_inline]] void prefetch() const {
    if (const auto* bytes = reinterpret_cast<const char*>(entity_.get()))
      for (int line = 0; line < 4; ++line) __builtin_prefetch(bytes + 64 * line);
  }

 private:
  friend class KdDbBlockTableRecord;
  friend bool kddbComplete(KdDbCheckedEntity& checked, KdDbObjectId blockId, KdDbDatabase& database);
  std::unique_ptr<KdDbEntity> entity_;
  // Noted as it was checked: most entities name a layer of their own, and a text a style, and nothing more. Any other
  // is looked over again as it is appended.
  bool isPlain_ = false;
  KdDbName* emptyStyle_ = nullptr;  // of a plain entity, to be completed
};

// It needs no opening for write: appending and erasing entities is recorded for undo by itself.
class KdDbBlockTableRecord final : public KdDbTableRecord {
 public:
  KdDbBlockTableRecord();
  ~KdDbBlockTableRecord() override;

  // Null, and the entity is dropped, when the block is in no database, a number of the entity is not finite, or it
  // refers to a block that is missing or contains this one. A layer that the entity names is created when missing.
  KdDbObjectId append(std::unique_ptr<KdDbEntity> entity, std::uint64_t fileHandle = 0);
  // For a text whose start point its maker has worked out from its alignment point already, as it would be here.
  KdDbObjectId appendLaidOut(std::unique_ptr<KdDbEntity> entity);
  // For an entity whose numbers were checked ahead, on any thread; null for one that was unfit.
  KdDbObjectId appendChecked(KdDbCheckedEntity entity);
  // Makes room for so many more entities, for one who knows how many will be appended.
  void reserve(std::size_t count);

  // In drawing order. The pointers are good until the block next changes.
  std::vector<const KdDbEntity*> entities() const;
  // The same, read where they lie when no entity was removed or changed its place in the order since they were laid
  // out, and otherwise from `copy`, which is filled with them.
  KdDbEntityView entities(std::vector<const KdDbEntity*>& copy) const;
  // Those whose extents meet the box, from an index that is brought up to date on use.
  std::vector<const KdDbEntity*> entitiesIn(const KdGeExtents& box) const;
  KdGeExtents extents() const;

  void visitFields(KdDbFieldVisitor& visit) override;

  KdGePoint3d origin;

 private:
  friend class KdDbBlockContents;
  std::unique_ptr<KdDbBlockContents> contents_;
};

struct KdDbAttribute {
  std::string tag;
  KdDbText text;  // placed in the coordinates of the reference's owner
};

class KdDbBlockReference final : public KdDbCloneable<KdDbBlockReference, KdDbEntity> {
 public:
  KdDbBlockReference() = default;
  KdDbBlockReference(const KdGePoint3d& position, KdDbObjectId block) : block(block), position(position) {}

  // From the block's coordinates to those of the reference's owner.
  KdGeMatrix3d blockTransform() const;

  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  KdDbObjectId block;
  KdGePoint3d position;
  KdGeVector3d scale{1, 1, 1};
  double rotation = 0;
  std::vector<KdDbAttribute> attributes;
};
