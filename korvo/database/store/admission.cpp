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

// Checks every field in one pass and notes what completing the entity will touch, so that nothing changes unless the
// entity is admitted.
class Admission final : public KdDbFieldVisitor {
 public:
  explicit Admission(KdDbObjectId blockId) : blockId_(blockId) {}

  void real(double& value) override { fit_ &= isFit(value); }
  void curve(KdGeCurve& curve) override { fit_ &= areFit(curve.vertices()); }
  void vertices(std::vector<KdGeVertex>& list) override { fit_ &= areFit(list); }
  void block(KdDbObjectId& id) override {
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
    names_.forEach([&](const Name& entry) {
      KdDbName& name = *entry.name;
      if (entry.kind == KdDbNameKind::TextStyle) {
        name = database.currentTextStyle;
        return;
      }
      if (name.empty()) name = database.currentLayer;
      database.layers().ensureName(name);
    });
    blocks_.forEach([](KdDbBlockContents* contents) { contents->markReferenced(); });
    if (textStart == KdDbTextStart::Keep) return;
    texts_.forEach([](KdDbText* text) {
      if (const auto start = text->baselineStart(); start.isFinite()) text->position = start;
    });
  }

 private:
  struct Name {
    KdDbNameKind kind;
    KdDbName* name;
  };

  KdDbObjectId blockId_;
  bool fit_ = true;
  Few<Name> names_;
  Few<KdDbBlockContents*> blocks_;
  Few<KdDbText*> texts_;
};

}  // namespace

bool kddbAdmit(KdDbEntity& entity, KdDbObjectId blockId, KdDbTextStart textStart) {
  Admission admission(blockId);
  entity.visitFields(admission);
  if (!admission.fit()) return false;
  admission.complete(*blockId.database(), textStart);
  return true;
}
