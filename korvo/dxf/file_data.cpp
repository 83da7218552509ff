#include "korvo/dxf/file_data.h"

#define ZSTD_STATIC_LINKING_ONLY  // for the compressor state of memory of its own
#include <sys/mman.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "korvo/database/store/store.h"

namespace dxf {
void Pages::reset(std::size_t size) {
  if (data_) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
  if (size == 0) return;
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(pages);
  size_ = size;
}

void Pages::shrink(std::size_t size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t kept = (size + page - 1) / page * page;
  if (kept >= size_) return;
  munmap(data_ + kept, size_ - kept);
  size_ = kept;
  if (size_ == 0) data_ = nullptr;
}

void Pages::clear(std::size_t from, std::size_t to) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  from = (from + page - 1) / page * page;
  to = std::min(to, size_) / page * page;
  if (to > from) madvise(data_ + from, to - from, MADV_DONTNEED);
}

void EntityTexts::plan(std::size_t count, const TextOf& textOf) {
  starts_.clear();
  firstRecords_.clear();
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (starts_.empty() || end - starts_.back() >= kStretch) {
      starts_.push_back(end);
      firstRecords_.push_back(i);
    }
    end += textOf(i).size();
  }
  if (!starts_.empty()) starts_.push_back(end);
  firstRecords_.push_back(count);
  inflated_.assign(firstRecords_.size() - 1, {});

  // Each piece is written at a place of its own, room for the most that the compressor may make of it, and the pieces
  // are moved together once all are written. Only the pages that are written are taken from the system.
  const std::size_t stretches = stretchCount();
  places_.assign(pieceCount() + 1, 0);
  for (std::size_t stretch = 0; stretch < stretches; ++stretch) places_[stretch / kPiece + 1] += boundOf(stretch);
  std::partial_sum(places_.begin(), places_.end(), places_.begin());
  packed_.reset(places_.back());
  packedStarts_.assign(stretches + 1, 0);
  packedSizes_.assign(stretches, 0);
}

std::uint64_t EntityTexts::boundOf(std::size_t stretch) const {
  return ZSTD_compressBound(starts_[stretch + 1] - starts_[stretch]);
}

EntityTexts::Piece EntityTexts::piece(std::size_t index) const {
  const std::size_t first = index * kPiece, end = std::min(first + kPiece, stretchCount());
  return {.first = firstRecords_[first], .end = firstRecords_[end], .start = starts_[first]};
}

namespace {
constexpr int kLevel = 1;
constexpr std::size_t kHead = 16;  // before a compressor's state: the size of its pages, and room for its alignment

// A compressor's state, some 300 KB, comes straight from the system and goes back once the texts are packed: in the
// heaps of the reading threads it would stay, beside the entities that they made.
void* takePages(void*, std::size_t size) {
  void* pages = mmap(nullptr, size + kHead, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  *static_cast<std::size_t*>(pages) = size + kHead;
  return static_cast<char*>(pages) + kHead;
}
void givePagesBack(void*, void* at) {
  if (!at) return;
  void* pages = static_cast<char*>(at) - kHead;
  munmap(pages, *static_cast<std::size_t*>(pages));
}

struct CompressorEnd {
  void operator()(ZSTD_CCtx* compressor) const { ZSTD_freeCCtx(compressor); }
};
using Compressor = std::unique_ptr<ZSTD_CCtx, CompressorEnd>;
}  // namespace

// One for each thread that compresses at a time. Each taken from the system and given back once only: every time the
// system takes back pages, it stops all threads of the program for a moment.
struct EntityTexts::Compressors {
  Compressor take() {
    {
      const std::scoped_lock lock(mutex);
      if (!idle.empty()) {
        Compressor compressor = std::move(idle.back());
        idle.pop_back();
        return compressor;
      }
    }
    Compressor compressor(
        ZSTD_createCCtx_advanced({.customAlloc = takePages, .customFree = givePagesBack, .opaque = nullptr}));
    if (!compressor) throw std::bad_alloc();
    return compressor;
  }
  void giveBack(Compressor compressor) {
    const std::scoped_lock lock(mutex);
    idle.push_back(std::move(compressor));
  }

  std::mutex mutex;
  std::vector<Compressor> idle;
};

EntityTexts::EntityTexts() : compressors_(std::make_unique<Compressors>()) {}
EntityTexts::~EntityTexts() = default;

// Zstandard at level 1, the fastest of its usual levels, makes the records of a survey a fifth as long. It compresses
// some 300 MB/s on each core, and reads them again at about 800 MB/s. LZ4 made them a third as long, twice as fast
// both ways: the R12 survey's 29 MB became 10 MB, against 5.3 MB.
//
// Where the records follow each other in one text, as they do in a file, they are compressed where they lie.
void EntityTexts::compressPiece(std::size_t index, const TextOf& textOf) {
  Compressor compressor = compressors_->take();
  std::string joined;
  std::uint64_t at = places_[index];
  for (std::size_t stretch = index * kPiece; stretch < std::min((index + 1) * kPiece, stretchCount()); ++stretch) {
    std::string_view text = textOf(firstRecords_[stretch]);
    for (std::size_t i = firstRecords_[stretch] + 1; i < firstRecords_[stretch + 1]; ++i) {
      const std::string_view next = textOf(i);
      if (next.data() == text.data() + text.size()) {
        text = {text.data(), text.size() + next.size()};
      } else {
        joined.assign(text);
        for (; i < firstRecords_[stretch + 1]; ++i) joined += textOf(i);
        text = joined;
      }
    }
    const std::size_t size =
        ZSTD_compressCCtx(compressor.get(), packed_.data() + at, boundOf(stretch), text.data(), text.size(), kLevel);
    if (ZSTD_isError(size)) throw std::bad_alloc();
    packedStarts_[stretch] = at;
    packedSizes_[stretch] = static_cast<std::uint32_t>(size);
    at += size;
  }
  compressors_->giveBack(std::move(compressor));
}

// Moving a piece down takes new pages where it lands, so what lies behind it goes back at once: the packed texts are
// never much longer than they end up.
void EntityTexts::pack() {
  const std::size_t count = stretchCount();
  std::uint64_t packed = 0;
  for (std::size_t stretch = 0; stretch < count; ++stretch) {
    std::memmove(packed_.data() + packed, packed_.data() + packedStarts_[stretch], packedSizes_[stretch]);
    packedStarts_[stretch] = packed;
    packed += packedSizes_[stretch];
    if ((stretch + 1) % kPiece == 0 || stretch + 1 == count) packed_.clear(packed, places_[stretch / kPiece + 1]);
  }
  packedStarts_[count] = packed;
  packed_.shrink(packed);
  firstRecords_ = {};
  places_ = {};
  packedSizes_ = {};
  compressors_->idle.clear();
}

std::size_t EntityTexts::stretchOf(std::uint64_t start) const {
  return std::ranges::upper_bound(starts_, start) - starts_.begin() - 1;
}

std::shared_ptr<const std::string> EntityTexts::stretch(std::size_t index) const {
  {
    const std::scoped_lock lock(mutex_);
    if (auto held = inflated_[index].lock()) return held;
  }
  auto text = std::make_shared<std::string>(starts_[index + 1] - starts_[index], '\0');
  const std::size_t read = ZSTD_decompress(text->data(), text->size(), packed_.data() + packedStarts_[index],
                                           packedStarts_[index + 1] - packedStarts_[index]);
  if (ZSTD_isError(read) || read != text->size()) throw std::runtime_error("kept entity texts are damaged");
  const std::scoped_lock lock(mutex_);
  if (auto held = inflated_[index].lock()) return held;
  inflated_[index] = text;
  return text;
}

std::shared_ptr<const KdDbFileData> Source::rowAlone(std::uint32_t row, std::uint64_t handle,
                                                     const std::shared_ptr<const KdDbFileData>& whole) const {
  if (row >= keptEntities.size()) return nullptr;
  auto copy = std::make_shared<CopiedEntity>();
  copy->source = this;
  copy->handle = handle;
  copy->row = row;
  copy->whole = whole;
  return copy;
}

std::uint64_t Source::entitySize(std::uint32_t row) const {
  const std::uint64_t end = row + 1 == keptEntities.size() ? entityTexts.size() : keptEntities[row + 1].start;
  return end - keptEntities[row].start;
}

std::optional<EntityRow> keptEntityOf(const KdDbObject& entity, const Source* home) {
  const KdDbFileDataRef& data = entity.fileData();
  if (data.isRow()) {
    if (!home || home->databaseSerial != data.rowSerial()) {
      const KdDbStore* store = KdDbStore::ofSerial(data.rowSerial());
      home = store ? dynamic_cast<const Source*>(store->database.fileData.get()) : nullptr;
    }
    if (!home || data.rowIndex() >= home->keptEntities.size()) return std::nullopt;
    return EntityRow{home, data.rowIndex(), entity.objectId().handle()};
  }
  if (const auto* copied = dynamic_cast<const CopiedEntity*>(data.get()))
    return EntityRow{copied->source, copied->row, copied->handle};
  return std::nullopt;
}

KeptText EntityTextReader::textOf(const EntityRow& kept) {
  const EntityTexts& texts = kept.source->entityTexts;
  const std::uint64_t start = kept.source->keptEntities[kept.row].start;
  if (kept.source != source_ || !stretch_ || start < texts.stretchStart(index_) ||
      start >= texts.stretchStart(index_ + 1)) {
    source_ = kept.source;
    index_ = texts.stretchOf(start);
    stretch_ = texts.stretch(index_);
  }
  const std::string_view stretch = *stretch_;
  return {stretch_, stretch.substr(start - texts.stretchStart(index_), kept.source->entitySize(kept.row))};
}

}  // namespace dxf
