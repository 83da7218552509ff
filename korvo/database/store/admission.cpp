#include "korvo/database/store/admission.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "korvo/database/database.h"
#include "korvo/database/largest_real.h"
#include "korvo/database/store/block_contents.h"
#include "korvo/database/store/fields.h"

namespace {

// What a file could not give back is refused at once.
bool isFit(double value) { return std::abs(value) <= kLargestReal; }

// Without a branch for each number, as an outline has hundreds.
bool areFit(std::span<const KdGeVertex> vertices) {
  bool fit = true;
  for (const auto& [point, bulge] : vertices) fit &= isFit(point.x) & isFit(point.y) & isFit(point.z) & isFit(bulge);
  return fit;
}

// A few of a kind inline, any more beside them: an entity names two or three records, and a block reference with
// attributes a few more.
template <class T>
class Few {
 public:
  void push(T item) {
    if (count_ < inline_.size())
      inline_[count_++] = item;
    else
      more_.push_back(item);
  }
  void forEach(const auto& action) const {
    for (std::size_t i = 0; i < count_; ++i) action(inline_[i]);
    for (const T& item : more_) action(item);
  }

 private:
  std::array<T, 4> inline_{};
  std::size_t count_ = 0;
  std::vector<T> more_;
};

// What admitting an entity does: checking its numbers, which needs nothing but the entity and so may be done ahead on
// another thread, and checking the blocks that it refers to and completing it, which need its database.
enum class Part { Numbers = 1, Rest = 2, Both = 3 };

// The current layer or style where it names none, its layer created.
void completeName(KdDbDatabase& database, KdDbNameKind kind, KdDbName& name) {
  if (kind == KdDbNameKind::TextStyle) {
    name = database.currentTextStyle;
    return;
  }
  if (name.empty()) name = database.currentLayer;
  database.layers().ensureName(name);
}

// Checks every field in one pass and notes what completing the entity will touch, so that nothing changes unless the
// entity is admitted.
class Admission final : public KdDbFieldVisitor {
 public:
  Admission(KdDbObjectId blockId, Part part)
      : blockId_(blockId),
        numbers_((static_cast<int>(part) & static_cast<int>(Part::Numbers)) != 0),
        rest_((static_cast<int>(part) & static_cast<int>(Part::Rest)) != 0) {}

  void real(double& value) override {
    if (numbers_) fit_ &= isFit(value);
  }
  void curve(KdGeCurve& curve) override {
    if (numbers_) fit_ &= areFit(curve.vertices());
  }
  void vertices(std::vector<KdGeVertex>& list) override {
    if (numbers_) fit_ &= areFit(list);
  }
  void block(KdDbObjectId& id) override {
    ++blockCount_;
    if (!rest_) return;
    auto* nested = KdDbBlockContents::of(id);
    const auto* outer = KdDbBlockContents::of(blockId_);
    fit_ &= nested && outer && id.database() == blockId_.database() && !nested->contains(*outer);
    if (nested) blocks_.push(nested);
  }
  void recordName(KdDbNameKind kind, KdDbName& name) override {
    if (kind == KdDbNameKind::Layer || (kind == KdDbNameKind::TextStyle && name.empty())) names_.push({kind, &name});
  }
  void endOfText(KdDbText& text) override { texts_.push(&text); }

  bool fit() const { return fit_; }

  // The current layer and style where it names none, its layer created, the blocks it refers to marked, the start
  // point of an aligned text worked out, in that order.
  void complete(KdDbDatabase& database, KdDbTextStart textStart) const {
    names_.forEach([&](const Name& entry) { completeName(database, entry.kind, *entry.name); });
    blocks_.forEach([](KdDbBlockContents* contents) { contents->markReferenced(); });
    if (textStart == KdDbTextStart::Keep) return;
    texts_.forEach([](KdDbText* text) {
      if (const auto start = text->baselineStart(); start.isFinite()) text->position = start;
    });
  }

  // A text style to complete, when that and the entity's own layer are all that completing it touches. False when it
  // touches more.
  bool onlyOwnLayer(const KdDbEntity& entity, KdDbName*& emptyStyle) const {
    emptyStyle = nullptr;
    bool ownLayer = false, more = blockCount_ > 0;
    names_.forEach([&](const Name& entry) {
      if (entry.kind == KdDbNameKind::Layer && entry.name == &entity.layer && !ownLayer)
        ownLayer = true;
      else if (entry.kind == KdDbNameKind::TextStyle && !emptyStyle)
        emptyStyle = entry.name;
      else
        more = true;
    });
    return ownLayer && !more;
  }

 private:
  struct Name {
    KdDbNameKind kind;
    KdDbName* name;
  };

  KdDbObjectId blockId_;
  bool numbers_, rest_;
  bool fit_ = true;
  std::size_t blockCount_ = 0;
  Few<Name> names_;
  Few<KdDbBlockContents*> blocks_;
  Few<KdDbText*> texts_;
};

bool admit(KdDbEntity& entity, KdDbObjectId blockId, Part part, KdDbTextStart textStart) {
  Admission admission(blockId, part);
  entity.visitFields(admission);
  if (!admission.fit()) return false;
  admission.complete(*blockId.database(), textStart);
  return true;
}

}  // namespace

bool kddbAdmit(KdDbEntity& entity, KdDbObjectId blockId, KdDbTextStart textStart) {
  return admit(entity, blockId, Part::Both, textStart);
}

KdDbCheckedEntity::KdDbCheckedEntity(std::unique_ptr<KdDbEntity> entity) {
  if (!entity) return;
  Admission admission({}, Part::Numbers);
  entity->visitFields(admission);
  if (!admission.fit()) return;
  isPlain_ = admission.onlyOwnLayer(*entity, emptyStyle_);
  entity_ = std::move(entity);
}

bool kddbComplete(KdDbCheckedEntity& checked, KdDbObjectId blockId, KdDbDatabase& database) {
  KdDbEntity& entity = *checked.entity_;
  // Looked over again for what else it names and the blocks that it refers to.
  if (!checked.isPlain_) return admit(entity, blockId, Part::Rest, KdDbTextStart::Keep);
  completeName(database, KdDbNameKind::Layer, entity.layer);
  if (checked.emptyStyle_) completeName(database, KdDbNameKind::TextStyle, *checked.emptyStyle_);
  return true;
}
