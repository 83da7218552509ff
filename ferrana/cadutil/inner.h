// A line's curves belong to the points between its two ends.
#pragma once

#include <span>

// All but the first and the last; empty for a list of fewer than three.
auto InnerOf(auto& list) {
  const std::span all(list);
  return all.size() > 2 ? all.subspan(1, all.size() - 2) : all.first(0);
}
