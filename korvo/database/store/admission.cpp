#include "korvo/database/store/admission.h"

#include <cmath>

#include "korvo/database/database.h"
#include "korvo/database/largest_real.h"
#include "korvo/database/store/block_contents.h"
#include "korvo/database/store/fields.h"

namespace {

// What a file could not give back is refused at once.
bool isFit(double value) { return std::abs(value) <= kLargestReal; }

class Inspector final : public KdDbFieldVisitor {
 public:
  explicit Inspector(KdDbObjectId blockId) : blockId_(blockId) {}

  void real(double& value) override { fit &= isFit(value); }
  void curve(KdGeCurve& curve) override {
    for (const auto& [point, bulge] : curve.vertices())
      fit &= isFit(point.x) && isFit(point.y) && isFit(point.z) && isFit(bulge);
  }
  void block(KdDbObjectId& id) override {
    const auto* nested = KdDbBlockContents::of(id);
    const auto* outer = KdDbBlockContents::of(blockId_);
    fit &= nested && outer && id.database() == blockId_.database() && !nested->contains(*outer);
  }

  bool fit = true;

 private:
  KdDbObjectId blockId_;
};

class Completer final : public KdDbFieldVisitor {
 public:
  Completer(KdDbDatabase& database, KdDbTextStart textStart) : database_(database), textStart_(textStart) {}

  void recordName(KdDbNameKind kind, KdDbName& name) override {
    if (kind == KdDbNameKind::TextStyle && name.empty()) name = database_.currentTextStyle;
    if (kind != KdDbNameKind::Layer) return;
    if (name.empty()) name = database_.currentLayer;
    database_.layers().ensure(name);
  }
  void block(KdDbObjectId& id) override { KdDbBlockContents::of(id)->markReferenced(); }
  void endOfText(KdDbText& text) override {
    if (textStart_ == KdDbTextStart::Keep) return;
    if (const auto start = text.baselineStart(); start.isFinite()) text.position = start;
  }

 private:
  KdDbDatabase& database_;
  KdDbTextStart textStart_;
};

}  // namespace

bool kddbAdmit(KdDbEntity& entity, KdDbObjectId blockId, KdDbTextStart textStart) {
  Inspector inspector(blockId);
  entity.visitFields(inspector);
  if (!inspector.fit) return false;
  Completer completer(*blockId.database(), textStart);
  entity.visitFields(completer);
  return true;
}
