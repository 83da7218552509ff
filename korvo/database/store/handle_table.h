// A database's objects by handle. A redraw adds and erases long runs of consecutive handles, so neighbours share a
// page: that saves an allocation and a cache miss for each. Pages are small, because a file's handles may be sparse.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "korvo/database/store/journal.h"

class KdDbHandleTable {
 public:
  KdDbObject* find(std::uint64_t handle) const {
    const auto page = pages_.find(handle / kPageSize);
    return page == pages_.end() ? nullptr : page->second.slots[handle % kPageSize].get();
  }

  // The handle must be free.
  void insert(std::uint64_t handle, KdDbOwned object) {
    Page& page = pages_[handle / kPageSize];
    page.slots[handle % kPageSize] = std::move(object);
    ++page.count;
  }

  // For these two it must be taken.
  KdDbOwned& at(std::uint64_t handle) { return pages_.at(handle / kPageSize).slots[handle % kPageSize]; }
  KdDbOwned extract(std::uint64_t handle) {
    const auto page = pages_.find(handle / kPageSize);
    KdDbOwned object = std::move(page->second.slots[handle % kPageSize]);
    if (--page->second.count == 0) pages_.erase(page);
    return object;
  }

  // `action` may replace the object, but neither add nor remove one.
  void forEach(const auto& action) {
    for (auto& [number, page] : pages_)
      for (KdDbOwned& object : page.slots)
        if (object) action(*object);
  }

 private:
  static constexpr std::uint64_t kPageSize = 32;
  struct Page {
    std::array<KdDbOwned, kPageSize> slots;
    int count = 0;
  };

  std::unordered_map<std::uint64_t, Page> pages_;
};
