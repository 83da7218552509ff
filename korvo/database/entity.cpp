/*
 * Measures entities, splits curves and swaps one entity for another under the same id. An entity
 * is measured by letting it draw into a sink that gathers boxes; blocks and parts are asked for
 * their own extents in turn, so the measuring follows the nesting.
 */
#include "korvo/database/entity.h"

#include "korvo/database/store/admission.h"
#include "korvo/database/store/store.h"

namespace {

class ExtentsSink final : public KdDbGraphicsSink {
 public:
  void path(std::span<const KdGeVertex> vertices, bool closed, double width) override {
    // The width lies half on each side of the path: a width of 4 grows the box by 2.
    box.add(kdgeExtentsOf(vertices, closed).grownBy(std::abs(width) / 2));
  }
  void fill(std::span<const std::vector<KdGeVertex>> loops) override {
    for (const auto& loop : loops) path(loop, true, 0);
  }
  void text(const KdDbTextRun& run) override {
    const auto direction = KdGeVector3d::polar(run.rotation);
    // The advance is in text heights: 3 at height 2 and width factor 0.5 makes a run 3 long.
    const auto along = direction * (run.advance * run.height * run.widthFactor);
    const auto up = direction.left() * run.height;
    for (const auto& corner : {KdGeVector3d{}, along, up, along + up}) box.add(run.origin + corner);
  }
  void dot(const KdGePoint3d& position) override { box.add(position); }
  void block(KdDbObjectId id, const KdGeMatrix3d& transform) override {
    const auto* block = KdDbStore::objectOf<KdDbBlockTableRecord>(id);
    // A missing block, or one with nothing to show, adds nothing to the box.
    if (const auto inner = block ? block->extents() : KdGeExtents{}; !inner.isEmpty()) box.add(transform * inner);
  }
  void part(const KdDbEntity& entity) override { box.add(entity.extents()); }

  KdGeExtents box;
};

}  // namespace

KdGeExtents KdDbEntity::extents() const {
  ExtentsSink sink;
  draw(sink);
  return sink.box;
}

void KdDbEntity::setPropertiesFrom(const KdDbEntity& other) {
  layer = other.layer;
  linetype = other.linetype;
  linetypeScale = other.linetypeScale;
  color = other.color;
  visible = other.visible;
}

std::vector<std::unique_ptr<KdDbCurve>> KdDbCurve::splitAt(std::span<const KdGePoint3d> points) const {
  std::vector<std::unique_ptr<KdDbCurve>> pieces;
  for (const auto& part : geometry().splitAt(points)) pieces.emplace_back(piece(part))->setPropertiesFrom(*this);
  return pieces;
}

bool kddbHandOver(KdDbObjectId id, std::unique_ptr<KdDbEntity> replacement) {
  auto* old = KdDbStore::objectOf<KdDbEntity>(id);
  if (!old || KdDbStore::placeOf(*old).openCount > 0) return false;
  // Admission needs the old entity's owner, so it follows the checks on `old`. On refusal the old
  // entity stays and the replacement is dropped.
  if (!replacement || !kddbAdmit(*replacement, old->ownerId())) return false;
  KdDbStore::of(id)->replace(*old, std::move(replacement));
  return true;
}
