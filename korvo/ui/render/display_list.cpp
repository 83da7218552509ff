#include "korvo/ui/render/display_list.h"

#include "korvo/ui/render/outlines.h"

#include <bit>
#include <mutex>
#include <unordered_map>

#include "korvo/desktop/cores.h"

namespace KdRender {

// Leaves the scratch list empty, with its room.
template <class Item>
std::vector<Item> exactCopyOf(std::vector<Item>& scratch) {
  std::vector<Item> copy(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
  scratch.clear();
  return copy;
}

namespace {

constexpr std::size_t kBatchSize = 256;
// Batches that a thread records in one go: enough to cost far more than taking them.
constexpr std::size_t kBatchesPerPiece = 4;

using Entities = KdDbEntityView;

// Doubles that are the same to the bit.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

class Recorder final : public KdDbGraphicsSink {
 public:
  Recorder(Batch& batch, Styles& styles) : batch_(batch), styles_(styles) {}

  void part(const KdDbEntity& entity) override {
    if (!entity.visible) return;
    const Look outer = std::exchange(look_, {styleOf(entity), entity.linetypeScale});
    entity.draw(*this);
    look_ = outer;
  }

  void path(std::span<const KdGeVertex> vertices, bool closed, double width) override {
    if (isStraight(vertices, closed, width)) return addStraight(vertices[0].point, vertices[1].point);
    width = std::abs(width);
    addStroked(closed ? Shape::Kind::ClosedPath : Shape::Kind::OpenPath, kdgeExtentsOf(vertices, closed).grownBy(width),
               width);
    Shape& shape = batch_.shapes.back();
    shape.bulged = std::ranges::any_of(vertices, [](const KdGeVertex& vertex) { return vertex.bulge != 0; });
    batch_.strokes.push_back(static_cast<double>(vertices.size()));
    shape.packed =
        !shape.bulged && PathVertices::appendPacked(batch_.strokes, vertices, {shape.box.minX, shape.box.minY});
    if (!shape.packed) PathVertices::append(batch_.strokes, vertices, shape.bulged);
  }

  void fill(std::span<const std::vector<KdGeVertex>> loops) override {
    KdGeExtents box;
    for (const auto& loop : loops) box.add(kdgeExtentsOf(loop, true));
    addShape(Shape::Kind::Fill, box, batch_.strokes.size());
    batch_.strokes.insert(batch_.strokes.end(),
                          {static_cast<double>(batch_.loops.size()), static_cast<double>(loops.size())});
    batch_.loops.insert(batch_.loops.end(), loops.begin(), loops.end());
  }

  void text(const KdDbTextRun& run) override {
    const auto line = TextLine::of(run);
    batch_.texts.push_back({.origin = line.origin,
                            .advance = line.advance,
                            .start = static_cast<std::uint32_t>(batch_.characters.size()),
                            .frame = frameOf(line)});
    batch_.characters += run.text;
    addShape(Shape::Kind::Text, line.extents(), batch_.texts.size() - 1);
  }

  void dot(const KdGePoint3d& position) override { addShape(Shape::Kind::Dot, KdGeExtents::around(position, 0), 0); }

  void block(KdDbObjectId block, const KdGeMatrix3d& transform) override {
    const auto extents = extentsOf(block);
    if (!extents) return;
    addShape(Shape::Kind::Block, transform * *extents, batch_.insertions.size());
    batch_.insertions.push_back({block, transform});
  }

 private:
  // What the shapes of one entity share.
  struct Look {
    std::uint32_t style = 0;
    double dashScale = 1;
  };

  // A batch uses few styles, which are mostly those of the last few entities: they are looked up in the styles, which
  // all recorders share, only once each.
  std::uint32_t styleOf(const KdDbEntity& entity) {
    const auto key = std::tie(entity.layer, entity.linetype, entity.color);
    const auto known = std::ranges::find_if(
        seen_, [&](const Seen& seen) { return key == std::tie(seen.layer, seen.linetype, seen.color); });
    if (known != seen_.end()) return known->style;
    if (seen_.size() == kMostSeen) seen_.erase(seen_.begin());
    return seen_.emplace_back(entity.layer, entity.linetype, entity.color, styles_.numberOf(entity)).style;
  }

  // Mostly that of the text before. Texts that each turn their own way are each given a frame of their own, without
  // a long search.
  std::uint32_t frameOf(const TextLine& line) {
    auto& frames = batch_.frames;
    const auto searched = frames.rbegin() + std::min<std::ptrdiff_t>(std::ssize(frames), kFramesSearched);
    const auto known = std::find_if(frames.rbegin(), searched, [&](const TextRecord::Frame& frame) {
      return same(frame.along.x, line.along.x) && same(frame.along.y, line.along.y) && same(frame.up.x, line.up.x) &&
             same(frame.up.y, line.up.y);
    });
    if (known != searched) return static_cast<std::uint32_t>(frames.rend() - known - 1);
    frames.push_back({line.along, line.up});
    return static_cast<std::uint32_t>(frames.size() - 1);
  }

  // Opening an object, and a block's index brought up to date, are not for several threads at once.
  static std::optional<KdGeExtents> extentsOf(KdDbObjectId block) {
    static std::mutex opening;
    const std::scoped_lock lock(opening);
    const KdDbPtr<const KdDbBlockTableRecord> record{block};
    return record ? std::optional(record->extents()) : std::nullopt;
  }

  // Such as a path of two vertices would be in every way: its box is that of its ends.
  static bool isStraight(std::span<const KdGeVertex> vertices, bool closed, double width) {
    return vertices.size() == 2 && !closed && width == 0 && vertices[0].bulge == 0 &&
           vertices[0].point.inPlan().isFinite() && vertices[1].point.inPlan().isFinite();
  }

  // A straight that follows one of the same look makes a run of them, whose numbers follow its pen.
  void addStraight(const KdGePoint3d& from, const KdGePoint3d& to) {
    using enum Shape::Kind;
    auto& shapes = batch_.shapes;
    auto& strokes = batch_.strokes;
    const auto continues = [&](const Shape& last) {
      return (last.kind == Straight || last.kind == Straights) && last.style == look_.style &&
             same(Strokes::penOf(strokes, last).dashScale, look_.dashScale);
    };
    const auto box = KdGeExtents::between(from, to);
    if (shapes.empty() || !continues(shapes.back())) {
      addStroked(Straight, box, 0);
      shapes.back().fromRight = from.x > to.x;
      shapes.back().fromTop = from.y > to.y;
      return;
    }
    Shape& run = shapes.back();
    if (run.kind == Straight) {
      const auto ends = Strokes::endsOf(run);
      run.kind = Straights;
      strokes.push_back(1);
      strokes.insert(strokes.end(), ends.begin(), ends.end());
    }
    ++strokes[Strokes::countAt(run)];
    run.box.add(box);
    batch_.box.add(box);
    strokes.insert(strokes.end(), {from.x, from.y, to.x, to.y});
  }

  void addStroked(Shape::Kind kind, const KdGeExtents& box, double width) {
    addShape(kind, box, batch_.strokes.size());
    Shape& shape = batch_.shapes.back();
    shape.penned = !same(width, 0) || !same(look_.dashScale, 1);
    if (shape.penned) batch_.strokes.insert(batch_.strokes.end(), {width, look_.dashScale});
  }

  void addShape(Shape::Kind kind, const KdGeExtents& box, std::size_t first) {
    Shape& shape = batch_.shapes.emplace_back();
    shape.box = box;
    shape.first = static_cast<std::uint32_t>(first);
    shape.style = look_.style;
    shape.kind = kind;
    batch_.box.add(box);
  }

  struct Seen {
    KdDbName layer, linetype;
    int color;
    std::uint32_t style;
  };
  static constexpr std::size_t kMostSeen = 16;
  static constexpr std::ptrdiff_t kFramesSearched = 8;

  Batch& batch_;
  Styles& styles_;
  Look look_;               // of the entity being recorded
  std::vector<Seen> seen_;  // the one seen first most lately at the end
};

void record(Batch& batch, Entities entities, Styles& styles) {
  Recorder recorder(batch, styles);
  for (const auto* entity : entities) {
    batch.handles.push_back(entity->objectId().handle());
    recorder.part(*entity);
  }
}

std::uint64_t handleOf(const KdDbEntity* entity) { return entity->objectId().handle(); }

// The handles are read out first, so that the entities, which lie far apart, are all asked for at once: a comparison
// as they are read out waits on each entity in turn.
bool startsWith(Entities entities, const Batch& batch) {
  if (batch.handles.size() > entities.size()) return false;
  thread_local std::vector<std::uint64_t> handles;
  handles.clear();
  batch.handles.all([&](std::uint64_t handle, std::size_t) {
    handles.push_back(handle);
    return true;
  });
  return std::ranges::equal(handles, entities.first(handles.size()), {}, {}, handleOf);
}

}  // namespace

Handles::Iterator& Handles::Iterator::longStep() {
  std::uint64_t zigzag = 0;
  for (int shift = 0; next_ != end_; shift += 7) {
    const std::uint8_t byte = *next_++;
    zigzag |= std::uint64_t{byte & 0x7fU} << shift;
    if (byte < 0x80) break;
  }
  return step(zigzag);
}

void Handles::push_back(std::uint64_t handle) {
  if (size_++ == 0) {
    first_ = last_ = handle;
    return;
  }
  const auto step = handle - std::exchange(last_, handle);  // modulo 2^64
  auto zigzag = step << 1 ^ (0 - (step >> 63));
  for (; zigzag >= 0x80; zigzag >>= 7) steps_.push_back(static_cast<std::uint8_t>(zigzag | 0x80));
  steps_.push_back(static_cast<std::uint8_t>(zigzag));
}

Handles Handles::exactCopyOf(Handles& scratch) {
  Handles copy;
  copy.first_ = scratch.first_;
  copy.last_ = scratch.last_;
  copy.size_ = std::exchange(scratch.size_, 0);
  copy.steps_ = KdRender::exactCopyOf(scratch.steps_);
  return copy;
}

Batch::Batch(Entities entities, Styles& styles) { record(*this, entities, styles); }

Batch::Batch(Entities entities, Styles& styles, Batch& scratch) {
  record(scratch, entities, styles);
  handles = Handles::exactCopyOf(scratch.handles);
  box = std::exchange(scratch.box, {});
  shapes = exactCopyOf(scratch.shapes);
  strokes = exactCopyOf(scratch.strokes);
  loops = exactCopyOf(scratch.loops);
  texts = exactCopyOf(scratch.texts);
  frames = exactCopyOf(scratch.frames);
  characters = std::string(scratch.characters);
  scratch.characters.clear();
  insertions = exactCopyOf(scratch.insertions);
}

TextLine Batch::lineOf(std::size_t text) const {
  const auto& [origin, advance, start, frame] = texts[text];
  return {.origin = origin, .along = frames[frame].along, .up = frames[frame].up, .advance = advance};
}

std::string_view Batch::charactersOf(std::size_t text) const {
  const std::size_t end = text + 1 < texts.size() ? texts[text + 1].start : characters.size();
  return std::string_view(characters).substr(texts[text].start, end - texts[text].start);
}

void DisplayList::forget(std::span<const KdDbObjectId> sortedEntities) {
  if (sortedEntities.empty()) return;
  // Changes mostly come to the entities drawn last, so most handles are passed over without a search.
  const auto lowest = sortedEntities.front().handle(), highest = sortedEntities.back().handle();
  const auto forgotten = [&](std::uint64_t handle) {
    return lowest <= handle && handle <= highest &&
           std::ranges::binary_search(sortedEntities, handle, {}, [](const KdDbObjectId& id) { return id.handle(); });
  };
  hasGaps_ |= 0 < std::erase_if(batches_, [&](const Batch& batch) {
                return !batch.handles.all([&](std::uint64_t handle, std::size_t) { return !forgotten(handle); });
              });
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

bool DisplayList::update(Entities entities, Styles& styles, unsigned threads) {
  if (!std::exchange(hasGaps_, false) && shows(entities)) return false;

  // Small batches are not kept but merged with their neighbours, or many small edits would crumble the list.
  auto old = std::exchange(batches_, {});
  std::unordered_map<std::uint64_t, Batch*> keptByFirstId;
  std::uint64_t lowest = UINT64_MAX, highest = 0;  // of those first ids: new entities mostly lie beyond them
  for (auto& batch : old) {
    if (batch.handles.size() < kBatchSize / 2) continue;
    keptByFirstId[batch.handles.front()] = &batch;
    lowest = std::min(lowest, batch.handles.front());
    highest = std::max(highest, batch.handles.front());
  }
  const auto keptAt = [&](std::size_t index) -> Batch* {
    const auto handle = handleOf(entities[index]);
    if (handle < lowest || handle > highest) return nullptr;
    const auto kept = keptByFirstId.find(handle);
    return kept != keptByFirstId.end() && startsWith(entities.subspan(index), *kept->second) ? kept->second : nullptr;
  };

  // Each new batch is made of its own entities alone, so the new ones are recorded side by side once all are known.
  struct Part {
    Batch* kept;
    Entities entities;  // to be recorded, where none is kept
  };
  std::vector<Part> parts;
  while (!entities.empty()) {
    std::size_t count = 0;
    if (auto* kept = keptAt(0)) {
      count = kept->handles.size();
      parts.push_back({kept, {}});
    } else {
      for (count = 1; count < std::min(kBatchSize, entities.size()) && !keptAt(count);) ++count;
      parts.push_back({nullptr, entities.first(count)});
    }
    entities = entities.subspan(count);
  }
  batches_.resize(parts.size());
  kdutInPieces(
      parts.size(), threads,
      [&](std::size_t begin, std::size_t end) {
        Batch scratch;
        for (auto i = begin; i < end; ++i)
          batches_[i] = parts[i].kept ? std::move(*parts[i].kept) : Batch(parts[i].entities, styles, scratch);
      },
      kBatchesPerPiece);
  return true;
}

}  // namespace KdRender
