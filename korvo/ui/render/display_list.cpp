#include "korvo/ui/render/display_list.h"

#include "korvo/ui/render/outlines.h"

#include <bit>
#include <unordered_map>

namespace KdRender {
namespace {

constexpr std::size_t kBatchSize = 256;

using Entities = std::span<const KdDbEntity* const>;

// Doubles that are the same to the bit, so that a look that is not a number is found again too.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool same(const Look& a, const Look& b) {
  return a.style == b.style && same(a.width, b.width) && same(a.dashScale, b.dashScale);
}

class Recorder final : public KdDbGraphicsSink {
 public:
  Recorder(Batch& batch, Styles& styles) : batch_(batch), styles_(styles) {}

  void part(const KdDbEntity& entity) override {
    if (!entity.visible) return;
    const Look outer = std::exchange(look_, {.style = styles_.numberOf(entity), .dashScale = entity.linetypeScale});
    entity.draw(*this);
    look_ = outer;
  }

  void path(std::span<const KdGeVertex> vertices, bool closed, double width) override {
    if (isStraight(vertices, closed, width))
      return addStraight({{vertices[0].point.x, vertices[0].point.y}, {vertices[1].point.x, vertices[1].point.y}});
    width = std::abs(width);
    addShape(closed ? Shape::Kind::ClosedPath : Shape::Kind::OpenPath, kdgeExtentsOf(vertices, closed).grownBy(width),
             batch_.vertices.size(), vertices.size(), width);
    Shape& shape = batch_.shapes.back();
    shape.bulged = std::ranges::any_of(vertices, [](const KdGeVertex& vertex) { return vertex.bulge != 0; });
    PathVertices::append(batch_.vertices, vertices, shape.bulged);
  }

  void fill(std::span<const std::vector<KdGeVertex>> loops) override {
    KdGeExtents box;
    for (const auto& loop : loops) box.add(kdgeExtentsOf(loop, true));
    addShape(Shape::Kind::Fill, box, batch_.loops.size(), loops.size());
    batch_.loops.insert(batch_.loops.end(), loops.begin(), loops.end());
  }

  void text(const KdDbTextRun& run) override {
    const auto& line = batch_.texts.emplace_back(run, batch_.characters);
    addShape(Shape::Kind::Text, line.extents(), batch_.texts.size() - 1, 1);
  }

  void dot(const KdGePoint3d& position) override {
    addShape(Shape::Kind::Dot, KdGeExtents::around(position, 0), batch_.vertices.size(), 0);
  }

  void block(KdDbObjectId block, const KdGeMatrix3d& transform) override {
    const KdDbPtr<const KdDbBlockTableRecord> record{block};
    if (!record) return;
    addShape(Shape::Kind::Block, transform * record->extents(), batch_.insertions.size(), 1);
    batch_.insertions.push_back({block, transform});
  }

 private:
  // Such as a path of two vertices would be in every way: its box is that of its ends.
  static bool isStraight(std::span<const KdGeVertex> vertices, bool closed, double width) {
    return vertices.size() == 2 && !closed && width == 0 && vertices[0].bulge == 0 &&
           vertices[0].point.inPlan().isFinite() && vertices[1].point.inPlan().isFinite();
  }

  void addStraight(const Straight& straight) {
    const auto look = lookOf(0);
    auto& shapes = batch_.shapes;
    if (shapes.empty() || shapes.back().kind != Shape::Kind::Straights || shapes.back().look != look)
      addShape(Shape::Kind::Straights, {}, batch_.straights.size(), 0);
    Shape& run = shapes.back();
    run.box.add(straight.box());
    ++run.count;
    batch_.box.add(run.box);
    batch_.straights.push_back(straight);
  }

  void addShape(Shape::Kind kind, const KdGeExtents& box, std::size_t first, std::size_t count, double width = 0) {
    batch_.shapes.push_back({.box = box,
                             .first = static_cast<std::uint32_t>(first),
                             .count = static_cast<std::uint32_t>(count),
                             .look = lookOf(width),
                             .kind = kind});
    batch_.box.add(box);
  }

  // Shapes of one entity follow each other, and a batch has few looks.
  std::uint32_t lookOf(double width) {
    Look look = look_;
    look.width = width;
    auto& looks = batch_.looks;
    if (lastLook_ < looks.size() && same(looks[lastLook_], look)) return lastLook_;
    lastLook_ = std::ranges::find_if(looks, [&](const Look& known) { return same(known, look); }) - looks.begin();
    if (lastLook_ == looks.size()) looks.push_back(look);
    return static_cast<std::uint32_t>(lastLook_);
  }

  Batch& batch_;
  Styles& styles_;
  Look look_;  // of the entity being recorded
  std::size_t lastLook_ = 0;
};

void record(Batch& batch, Entities entities, Styles& styles) {
  batch.handles.reserve(batch.handles.size() + entities.size());
  Recorder recorder(batch, styles);
  for (const auto* entity : entities) {
    batch.handles.push_back(entity->objectId().handle());
    recorder.part(*entity);
  }
}

// Leaves the scratch list empty, with its room.
template <class Item>
std::vector<Item> exactCopyOf(std::vector<Item>& scratch) {
  std::vector<Item> copy(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
  scratch.clear();
  return copy;
}

std::uint64_t handleOf(const KdDbEntity* entity) { return entity->objectId().handle(); }

bool startsWith(Entities entities, const Batch& batch) {
  return batch.handles.size() <= entities.size() &&
         std::ranges::equal(batch.handles, entities.first(batch.handles.size()), {}, {}, handleOf);
}

}  // namespace

Batch::Batch(Entities entities, Styles& styles) { record(*this, entities, styles); }

Batch::Batch(Entities entities, Styles& styles, Batch& scratch) {
  record(scratch, entities, styles);
  handles = exactCopyOf(scratch.handles);
  box = std::exchange(scratch.box, {});
  looks = exactCopyOf(scratch.looks);
  shapes = exactCopyOf(scratch.shapes);
  vertices = exactCopyOf(scratch.vertices);
  straights = exactCopyOf(scratch.straights);
  loops = exactCopyOf(scratch.loops);
  texts = exactCopyOf(scratch.texts);
  characters = std::string(scratch.characters);
  scratch.characters.clear();
  insertions = exactCopyOf(scratch.insertions);
}

void DisplayList::forget(std::span<const KdDbObjectId> sortedEntities) {
  const auto forgotten = [&](std::uint64_t handle) {
    return std::ranges::binary_search(sortedEntities, handle, {}, &KdDbObjectId::handle);
  };
  hasGaps_ |=
      0 < std::erase_if(batches_, [&](const Batch& batch) { return std::ranges::any_of(batch.handles, forgotten); });
}

void DisplayList::forgetReferencesTo(const IdSet& blocks) {
  hasGaps_ |= 0 < std::erase_if(batches_, [&](const Batch& batch) {
                return std::ranges::any_of(batch.insertions, [&](auto& one) { return blocks.contains(one.block); });
              });
}

bool DisplayList::shows(Entities entities) const {
  for (const auto& batch : batches_) {
    if (!startsWith(entities, batch)) return false;
    entities = entities.subspan(batch.handles.size());
  }
  return entities.empty();
}

bool DisplayList::update(Entities entities, Styles& styles) {
  if (!std::exchange(hasGaps_, false) && shows(entities)) return false;

  // Small batches are not kept but merged with their neighbours, or many small edits would crumble the list.
  auto old = std::exchange(batches_, {});
  std::unordered_map<std::uint64_t, Batch*> keptByFirstId;
  for (auto& batch : old)
    if (batch.handles.size() >= kBatchSize / 2) keptByFirstId[batch.handles.front()] = &batch;
  const auto keptAt = [&](std::size_t index) -> Batch* {
    const auto kept = keptByFirstId.find(handleOf(entities[index]));
    return kept != keptByFirstId.end() && startsWith(entities.subspan(index), *kept->second) ? kept->second : nullptr;
  };

  Batch scratch;
  while (!entities.empty()) {
    if (auto* kept = keptAt(0)) {
      batches_.push_back(std::move(*kept));
    } else {
      std::size_t count = 1;
      while (count < std::min(kBatchSize, entities.size()) && !keptAt(count)) ++count;
      batches_.emplace_back(entities.first(count), styles, scratch);
    }
    entities = entities.subspan(batches_.back().handles.size());
  }
  return true;
}

}  // namespace KdRender
