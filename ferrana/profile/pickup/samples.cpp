/*
 * Walks the entities of a space, or of the blocks placed directly in it, and turns those of the
 * chosen kind on matching layers into points. The placement matrix carries block coordinates into
 * the space, and is the identity when the space itself is read. Blocks nested in a placed block
 * are not entered.
 */
#include "ferrana/profile/pickup/samples.h"

#include "korvo/database/block.h"
#include "korvo/database/curves.h"
#include "korvo/desktop/text.h"

namespace {

template <class Entity>
std::optional<KdGePoint3d> PositionOf(const KdDbEntity& entity, const KdGeMatrix3d& placement) {
  const auto* match = dynamic_cast<const Entity*>(&entity);
  if (!match) return std::nullopt;
  return placement * match->position;
}

std::optional<KdGePoint3d> SampleOf(const KdDbEntity& entity, SampleSource source, const KdGeMatrix3d& placement) {
  if (source == SampleSource::Points) return PositionOf<KdDbPoint>(entity, placement);
  if (source == SampleSource::BlockReferences) return PositionOf<KdDbBlockReference>(entity, placement);

  auto sample = PositionOf<KdDbText>(entity, placement);
  // Set after the placement, so that the height and scale of a block do not alter the number read.
  if (sample) sample->z = kdutParseReal(static_cast<const KdDbText&>(entity).text).value_or(0);
  return sample;
}

void AppendSamples(std::vector<KdGePoint3d>& samples, const KdDbBlockTableRecord& block, const SampleFilter& filter,
                   const KdGeMatrix3d& placement) {
  for (const KdDbEntity* entity : block.entities()) {
    // The match respects case and may lie anywhere in the name: "DX" accepts "1DX2" but not "dx".
    if (entity->layer.str().find(filter.layerText) == std::string::npos) continue;
    if (const auto sample = SampleOf(*entity, filter.source, placement); sample && sample->isFinite())
      samples.push_back(*sample);
  }
}

}  // namespace

std::vector<KdGePoint3d> CollectSamples(const KdDbBlockTableRecord& space, const SampleFilter& filter) {
  std::vector<KdGePoint3d> samples;
  if (!filter.inPlacedDrawings) {
    AppendSamples(samples, space, filter, KdGeMatrix3d{});
    return samples;
  }
  // The layer of the reference itself is not tested, and a block placed twice gives its samples
  // twice.
  for (const KdDbEntity* entity : space.entities())
    if (const auto* reference = dynamic_cast<const KdDbBlockReference*>(entity))
      if (const KdDbPtr<const KdDbBlockTableRecord> block{reference->block})
        AppendSamples(samples, *block, filter, reference->blockTransform());
  return samples;
}
