#include "korvo/database/name.h"

#include <array>
#include <atomic>
#include <bit>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The kept texts by number, in blocks that double in size and never move: block k holds the numbers from 2^(k+5) - 32
// on. A number is given out only once its slot is written, so a reader needs no lock.
constexpr std::uint32_t kFirstBlock = 32;
constexpr int kBlocks = 28;

struct Place {
  int block;
  std::size_t slot;
};

Place placeOf(std::uint32_t number) {
  const std::uint64_t shifted = std::uint64_t{number} + kFirstBlock;
  const int block = std::bit_width(shifted) - std::bit_width(kFirstBlock);
  return {block, static_cast<std::size_t>(shifted - (std::uint64_t{kFirstBlock} << block))};
}

// The texts of all names and their numbers. Its nodes never move, and it is never destroyed, because names outlive
// the statics.
struct Kept {
  std::shared_mutex mutex;
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> numbers;
  std::uint32_t next = 1;
  std::array<std::atomic<const std::string**>, kBlocks> blocks{};

  // While the lock is held for writing.
  const std::pair<const std::string, std::uint32_t>& add(std::string_view text) {
    const auto& added = *numbers.emplace(text, next++).first;
    const Place place = placeOf(added.second);
    if (!blocks[place.block].load(std::memory_order_relaxed))
      blocks[place.block].store(new const std::string*[kFirstBlock << place.block], std::memory_order_release);
    blocks[place.block].load(std::memory_order_relaxed)[place.slot] = &added.first;
    return added;
  }
};

Kept& kept() {
  static auto& kept = *new Kept;
  return kept;
}

// The names that this thread used last. A reader gives the same few names to thousands of entities in a row, and
// finds them here without taking the lock.
struct Recent {
  struct Name {
    const std::string* text = nullptr;
    std::uint32_t number = 0;
  };
  std::array<Name, 8> names{};
  std::size_t next = 0;

  std::uint32_t find(std::string_view text) const {
    for (const Name& name : names)
      if (name.text && *name.text == text) return name.number;
    return 0;
  }
  std::uint32_t add(const std::pair<const std::string, std::uint32_t>& kept) {
    names[next++ % names.size()] = {&kept.first, kept.second};
    return kept.second;
  }
};

thread_local Recent recent;

const std::pair<const std::string, std::uint32_t>* find(Kept& kept, std::string_view text) {
  std::shared_lock lock(kept.mutex);
  const auto found = kept.numbers.find(text);
  return found == kept.numbers.end() ? nullptr : &*found;
}

}  // namespace

const std::string& KdDbName::noText() {
  static const auto& text = *new std::string;
  return text;
}

const std::string& KdDbName::textOf(std::uint32_t number) {
  const Place place = placeOf(number);
  return *kept().blocks[place.block].load(std::memory_order_acquire)[place.slot];
}

std::uint32_t KdDbName::intern(std::string_view text) {
  if (text.empty()) return 0;
  if (const auto known = recent.find(text)) return known;
  auto& all = kept();
  if (const auto* known = find(all, text)) return recent.add(*known);
  std::unique_lock lock(all.mutex);
  if (const auto found = all.numbers.find(text); found != all.numbers.end()) return recent.add(*found);
  return recent.add(all.add(text));
}
