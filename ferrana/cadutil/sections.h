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

// Ascending; records of equal chainage keep their order. Records are large, so their order is found first, from
// their chainages side by side, and then each is moved into its place once, along the cycles of that order, without
// a second list of them.
void SortSectionsByStake(auto& sections) {
  std::vector<double> stakes;
  stakes.reserve(std::ranges::size(sections));
  for (const auto& item : sections) stakes.push_back(RecordOf(item).stake);
  if (std::ranges::is_sorted(stakes)) return;
  std::vector<std::size_t> order(stakes.size());  // the record that goes to each place
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return stakes[i]; });

  std::vector<bool> placed(order.size());
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (placed[start] || order[start] == start) continue;
    auto carried = std::move(sections[start]);
    for (std::size_t place = start;;) {
      placed[place] = true;
      const std::size_t from = order[place];
      if (from == start) {
        sections[place] = std::move(carried);
        break;
      }
      sections[place] = std::move(sections[from]);
      place = from;
    }
  }
}

// Erases what was drawn for each record; the records stay.
void EraseAllSectionEntities(auto& sections) {
  for (auto& item : sections) RecordOf(item).EraseEntities();
}
void EraseAllSectionGraphics(auto& sections) { EraseAllSectionEntities(sections); }

// Drops the records; what was drawn for them stays.
void DeleteSections(auto& sections) { sections.clear(); }
