#include "korvo/dxf/file_data.h"

#include <lz4.h>

#include <algorithm>
#include <stdexcept>

#include "korvo/desktop/cores.h"

namespace dxf {
namespace {

constexpr std::size_t kPiece = 16;  // stretches that one thread compresses in turn, about 256 KB of text

}  // namespace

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
  compressed_.assign(firstRecords_.size() - 1, {});
  inflated_.assign(compressed_.size(), {});
}

// LZ4 at its usual speed makes the texts about a third as long, at some 450 MB/s on each of the other cores while the
// entities are added, and reads them again at about 2 GB/s. Its compressor of high compression would make them a
// fifth shorter still, but opening a drawing would wait for it.
void EntityTexts::compress(const TextOf& textOf, unsigned threads, const Compressed& told) {
  kdutInPieces(
      compressed_.size(), threads,
      [&](std::size_t begin, std::size_t end) {
        std::string joined, packed;
        // Its state is large, so each thread makes it once.
        const auto state = std::make_unique_for_overwrite<char[]>(LZ4_sizeofState());
        for (std::size_t stretch = begin; stretch < end; ++stretch) {
          joined.clear();
          for (std::size_t i = firstRecords_[stretch]; i < firstRecords_[stretch + 1]; ++i) joined += textOf(i);
          packed.resize(LZ4_compressBound(static_cast<int>(joined.size())));
          const int packedSize =
              LZ4_compress_fast_extState(state.get(), joined.data(), packed.data(), static_cast<int>(joined.size()),
                                         static_cast<int>(packed.size()), 1);
          if (packedSize <= 0) throw std::bad_alloc();
          compressed_[stretch].assign(packed.data(), packedSize);
        }
        if (told) told(firstRecords_[begin], firstRecords_[end]);
      },
      kPiece);
  firstRecords_ = {};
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
  const auto& packed = compressed_[index];
  if (LZ4_decompress_safe(packed.data(), text->data(), static_cast<int>(packed.size()),
                          static_cast<int>(text->size())) != static_cast<int>(text->size()))
    throw std::runtime_error("kept entity texts are damaged");
  const std::scoped_lock lock(mutex_);
  if (auto held = inflated_[index].lock()) return held;
  inflated_[index] = text;
  return text;
}

KeptText EntityTextReader::textOf(const KeptEntity& kept) {
  const EntityTexts& texts = kept.source->entityTexts;
  if (kept.source != source_ || !stretch_ || kept.start < texts.stretchStart(index_) ||
      kept.start >= texts.stretchStart(index_ + 1)) {
    source_ = kept.source;
    index_ = texts.stretchOf(kept.start);
    stretch_ = texts.stretch(index_);
  }
  const std::string_view stretch = *stretch_;
  return {stretch_, stretch.substr(kept.start - texts.stretchStart(index_), kept.size)};
}

}  // namespace dxf
