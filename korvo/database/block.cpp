/*
 * Blocks take in entities by three ways, which differ in what has been checked before, and answer
 * questions about them from an index. Each way in turns a misfit away before the store sees it,
 * then hands the entity to the store together with this block's contents. A block reference holds
 * only placement values, from which its matrix is worked out anew at each use.
 */
#include "korvo/database/block.h"

#include "korvo/database/store/admission.h"
#include "korvo/database/store/block_contents.h"
#include "korvo/database/store/store.h"
#include "korvo/database/transforms.h"

KdDbBlockTableRecord::KdDbBlockTableRecord() : contents_(std::make_unique<KdDbBlockContents>(*this)) {}
KdDbBlockTableRecord::~KdDbBlockTableRecord() = default;

KdDbObjectId KdDbBlockTableRecord::append(std::unique_ptr<KdDbEntity> entity, std::uint64_t fileHandle) {
  // An entity read with a handle from a file keeps its text start; with handle 0 the start is
  // refreshed.
  const auto textStart = fileHandle ? KdDbTextStart::Keep : KdDbTextStart::Refresh;
  if (!entity || !objectId().isValid() || !kddbAdmit(*entity, objectId(), textStart)) return {};
  return KdDbStore::of(objectId())->add(std::move(entity), contents_.get(), objectId(), fileHandle);
}

KdDbObjectId KdDbBlockTableRecord::appendLaidOut(std::unique_ptr<KdDbEntity> entity) {
  if (!entity || !objectId().isValid() || !kddbAdmit(*entity, objectId(), KdDbTextStart::Keep)) return {};
  return KdDbStore::of(objectId())->add(std::move(entity), contents_.get(), objectId(), 0);
}

KdDbObjectId KdDbBlockTableRecord::appendChecked(KdDbCheckedEntity entity) {
  auto* store = KdDbStore::of(objectId());
  // The store must still find this very object under its handle, not merely know the id.
  if (!entity.isFit() || !store || store->find(objectId().handle()) != this ||
      !kddbComplete(entity, objectId(), store->database))
    return {};
  return store->add(std::move(entity.entity_), contents_.get(), objectId(), 0);
}

void KdDbBlockTableRecord::reserve(std::size_t count) { contents_->reserve(count); }

std::vector<const KdDbEntity*> KdDbBlockTableRecord::entities() const { return contents_->index().entities(); }

KdDbEntityView KdDbBlockTableRecord::entities(std::vector<const KdDbEntity*>& copy) const {
  return contents_->index().entities(copy);
}

std::vector<const KdDbEntity*> KdDbBlockTableRecord::entitiesIn(const KdGeExtents& box) const {
  return contents_->measuredIndex().entitiesIn(box);
}

KdGeExtents KdDbBlockTableRecord::extents() const { return contents_->measuredIndex().extents(); }

KdGeMatrix3d KdDbBlockReference::blockTransform() const {
  // Scaling acts first, then rotation. The origin is then chosen so that the block's own origin
  // lands on the position: with origin (1,0), scale 2, a quarter turn and position (10,10), the
  // matrix origin is (10,8), and (1,0) goes to (0,2) + (10,8).
  KdGeMatrix3d transform = KdGeMatrix3d::rotation(rotation) * KdGeMatrix3d::scaling(scale);
  transform.origin = position;
  if (const auto* record = KdDbStore::objectOf<KdDbBlockTableRecord>(block))
    transform.origin = position - transform * (record->origin - KdGePoint3d{});
  return transform;
}

void KdDbBlockReference::transformBy(const KdGeMatrix3d& transform) {
  position = transform * position;
  rotation = kddbTransformedAngle(transform, rotation);
  scale = scale * kddbScaleOf(transform);
  // An angle and a uniform factor cannot express a mirroring, so one axis is flipped.
  if (transform.mirrors()) scale.y = -scale.y;
  for (auto& attribute : attributes) attribute.text.transformBy(transform);
}

void KdDbBlockReference::draw(KdDbGraphicsSink& sink) const {
  if (block.isValid()) sink.block(block, blockTransform());
  for (const auto& attribute : attributes)
    if (attribute.text.visible) sink.part(attribute.text);
}
