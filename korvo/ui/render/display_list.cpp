#include "korvo/ui/render/display_list.h"

#include <unordered_map>

namespace KdRender {
namespace {

constexpr std::size_t kBatchSize = 256;

using Entities = std::span<const KdDbEntity* const>;

class Recorder final : public KdDbGraphicsSink {
 public:
  Recorder(Batch& batch, Styles& styles) : batch_(batch), styles_(styles) {}

  void part(const KdDbEntity& entity) override {
    if (!entity.visible) return;
    const Shape outer = std::exchange(look_, {.dashScale = entity.linetypeScale, .style = styles_.numberOf(entity)});
    entity.draw(*this);
    look_ = outer;
  }

  void path(std::span<const KdGeVertex> vertices, bool closed, double width) override {
    add(closed ? Shape::Kind::ClosedPath : Shape::Kind::OpenPath,
        kdgeExtentsOf(vertices, closed).grownBy(std::abs(width)), batch_.vertices, vertices, std::abs(width));
  }

  void fill(std::span<const std::vector<KdGeVertex>> loops) override {
    KdGeExtents box;
    for (const auto& loop : loops) box.add(kdgeExtentsOf(loop, true));
    add(Shape::Kind::Fill, box, batch_.loops, loops);
  }

  void text(const KdDbTextRun& run) override {
    const TextLine line(run);
    add(Shape::Kind::Text, line.extents(), batch_.texts, {&line, 1});
  }

  void dot(const KdGePoint3d& position) override {
    add(Shape::Kind::Dot, KdGeExtents::around(position, 0), batch_.vertices, {});
  }

  void block(KdDbObjectId block, const KdGeMatrix3d& transform) override {
    const KdDbPtr<const KdDbBlockTableRecord> record{block};
    const Insertion insertion{block, transform};
    if (record) add(Shape::Kind::Block, transform * record->extents(), batch_.insertions, {&insertion, 1});
  }

 private:
  template <class Item>
  void add(Shape::Kind kind, const KdGeExtents& box, std::vector<Item>& list, std::span<const Item> items,
           double width = 0) {
    batch_.shapes.push_back({.box = box,
                             .width = width,
                             .dashScale = look_.dashScale,
                             .first = static_cast<std::uint32_t>(list.size()),
                             .count = static_cast<std::uint32_t>(items.size()),
                             .style = look_.style,
                             .kind = kind});
    list.insert(list.end(), items.begin(), items.end());
    batch_.box.add(box);
  }

  Batch& batch_;
  Styles& styles_;
  Shape look_;  // of the entity being recorded
};

bool startsWith(Entities entities, const Batch& batch) {
  return batch.ids.size() <= entities.size() &&
         std::ranges::equal(batch.ids, entities.first(batch.ids.size()), {}, {}, &KdDbEntity::objectId);
}

}  // namespace

Batch::Batch(Entities entities, Styles& styles) {
  ids.reserve(entities.size());
  shapes.reserve(entities.size());
  Recorder recorder(*this, styles);
  for (const auto* entity : entities) {
    ids.push_back(entity->objectId());
    recorder.part(*entity);
  }
  vertices.shrink_to_fit();
  texts.shrink_to_fit();
}

void DisplayList::forget(std::span<const KdDbObjectId> sortedEntities) {
  const auto forgotten = [&](KdDbObjectId id) { return std::ranges::binary_search(sortedEntities, id); };
  hasGaps_ |=
      0 < std::erase_if(batches_, [&](const Batch& batch) { return std::ranges::any_of(batch.ids, forgotten); });
}

void DisplayList::forgetReferencesTo(const IdSet& blocks) {
  hasGaps_ |= 0 < std::erase_if(batches_, [&](const Batch& batch) {
                return std::ranges::any_of(batch.insertions, [&](auto& one) { return blocks.contains(one.block); });
              });
}

bool DisplayList::shows(Entities entities) const {
  for (const auto& batch : batches_) {
    if (!startsWith(entities, batch)) return false;
    entities = entities.subspan(batch.ids.size());
  }
  return entities.empty();
}

bool DisplayList::update(Entities entities, Styles& styles) {
  if (!std::exchange(hasGaps_, false) && shows(entities)) return false;

  // Small batches are not kept but merged with their neighbours, or many small edits would crumble the list.
  auto old = std::exchange(batches_, {});
  std::unordered_map<KdDbObjectId, Batch*> keptByFirstId;
  for (auto& batch : old)
    if (batch.ids.size() >= kBatchSize / 2) keptByFirstId[batch.ids.front()] = &batch;
  const auto keptAt = [&](std::size_t index) -> Batch* {
    const auto kept = keptByFirstId.find(entities[index]->objectId());
    return kept != keptByFirstId.end() && startsWith(entities.subspan(index), *kept->second) ? kept->second : nullptr;
  };

  while (!entities.empty()) {
    if (auto* kept = keptAt(0)) {
      batches_.push_back(std::move(*kept));
    } else {
      std::size_t count = 1;
      while (count < std::min(kBatchSize, entities.size()) && !keptAt(count)) ++count;
      batches_.emplace_back(entities.first(count), styles);
    }
    entities = entities.subspan(batches_.back().ids.size());
  }
  return true;
}

}  // namespace KdRender
