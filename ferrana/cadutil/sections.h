// Operations on whole lists of element records, held by value or by pointer.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

// The record that an item of a list is or points to.
auto& RecordOf(auto& item) {
  if constexpr (requires { *item; })
    return *item;
  else
    return item;
}

// Ascending; records of equal chainage keep their order. Records are large, so their order is found first and each
// is moved into its place once.
void SortSectionsByStake(auto& sections) {
  const auto stakeOf = [&](std::size_t i) { return RecordOf(sections[i]).stake; };
  std::vector<std::size_t> order(std::ranges::size(sections));
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (std::ranges::is_sorted(order, {}, stakeOf)) return;
  std::ranges::stable_sort(order, {}, stakeOf);

  std::vector<std::ranges::range_value_t<decltype(sections)>> sorted;
  sorted.reserve(order.size());
  for (const std::size_t i : order) sorted.push_back(std::move(sections[i]));
  std::ranges::move(sorted, std::ranges::begin(sections));
}

// Erases what was drawn for each record; the records stay.
void EraseAllSectionEntities(auto& sections) {
  for (auto& item : sections) RecordOf(item).EraseEntities();
}
void EraseAllSectionGraphics(auto& sections) { EraseAllSectionEntities(sections); }

// Drops the records; what was drawn for them stays.
void DeleteSections(auto& sections) { sections.clear(); }
