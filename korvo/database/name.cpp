#include "korvo/database/name.h"

#include <array>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The texts of all names. Its nodes never move, and it is never destroyed, because names outlive the statics.
struct Kept {
  std::shared_mutex mutex;
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

Kept& kept() {
  static auto& kept = *new Kept;
  return kept;
}

// The names that this thread used last. A reader gives the same few names to thousands of entities in a row, and
// finds them here without taking the lock.
struct Recent {
  std::array<const std::string*, 8> texts{};
  std::size_t next = 0;

  const std::string* find(std::string_view text) const {
    for (const auto* kept : texts)
      if (kept && *kept == text) return kept;
    return nullptr;
  }
  const std::string* add(const std::string* text) {
    texts[next++ % texts.size()] = text;
    return text;
  }
};

thread_local Recent recent;

const std::string* find(Kept& kept, std::string_view text) {
  std::shared_lock lock(kept.mutex);
  const auto found = kept.texts.find(text);
  return found == kept.texts.end() ? nullptr : &*found;
}

// Set before any code runs, and never destroyed.
union Forever {
  constexpr Forever() : text() {}
  ~Forever() {}
  std::string text;
};
constinit const Forever noText;

}  // namespace

constinit const std::string* const KdDbName::kEmpty = &noText.text;

const std::string* KdDbName::intern(std::string_view text) {
  if (text.empty()) return kEmpty;
  if (const auto* known = recent.find(text)) return known;
  auto& all = kept();
  if (const auto* known = find(all, text)) return recent.add(known);
  std::unique_lock lock(all.mutex);
  return recent.add(&*all.texts.emplace(text).first);
}
