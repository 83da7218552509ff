// Operations on whole lists of element records, held by value or by pointer.
#pragma once

#include <algorithm>

// The record that an item of a list is or points to.
auto& RecordOf(auto& item) {
  if constexpr (requires { *item; })
    return *item;
  else
    return item;
}

// Ascending; records of equal chainage keep their order.
void SortSectionsByStake(auto& sections) {
  std::ranges::stable_sort(sections, {}, [](const auto& item) { return RecordOf(item).stake; });
}

// Erases what was drawn for each record; the records stay.
void EraseAllSectionEntities(auto& sections) {
  for (auto& item : sections) RecordOf(item).EraseEntities();
}
void EraseAllSectionGraphics(auto& sections) { EraseAllSectionEntities(sections); }

// Drops the records; what was drawn for them stays.
void DeleteSections(auto& sections) { sections.clear(); }
