// Operations on whole lists of element records, held by value or by pointer.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "korvo/desktop/cores.h"

// The record that an item of a list is or points to.
auto& RecordOf(auto& item) {
  if constexpr (requires { *item; })
    return *item;
  else
    return item;
}

// Ascending; records of equal chainage keep their order. Records are large, so their order is found first, from
// their chainages side by side, and then each is moved into its place, once and on the cores.
template <class Item>
void SortSectionsByStake(std::vector<Item>& sections) {
  std::vector<double> stakes;
  stakes.reserve(sections.size());
  for (const auto& item : sections) stakes.push_back(RecordOf(item).stake);
  if (std::ranges::is_sorted(stakes)) return;
  std::vector<std::size_t> order(stakes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return stakes[i]; });

  std::vector<Item> sorted(order.size());
  kdutInPieces(order.size(), kdutThreadsFor(0), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) sorted[i] = std::move(sections[order[i]]);
  });
  sections.swap(sorted);
}

// Erases what was drawn for each record; the records stay.
void EraseAllSectionEntities(auto& sections) {
  for (auto& item : sections) RecordOf(item).EraseEntities();
}
void EraseAllSectionGraphics(auto& sections) { EraseAllSectionEntities(sections); }

// Drops the records; what was drawn for them stays.
void DeleteSections(auto& sections) { sections.clear(); }
