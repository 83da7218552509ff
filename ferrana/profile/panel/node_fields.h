// The values of a grade-change point that the panel shows, and what typing one of them does to the point.
#pragma once

#include <cstddef>
#include <span>

#include "ferrana/profile/model/vertical_data.h"

// A point of the profile's own line, with what its values are measured against.
struct NodeInProfile {
  const CVerticalNode& Node() const { return profile.OwnLine().nodes[index]; }
  const CVerticalNode* Previous() const { return index > 0 ? &profile.OwnLine().nodes[index - 1] : nullptr; }
  bool IsInner() const { return index > 0 && index + 1 < profile.OwnLine().nodes.size(); }

  const CVerticalData& profile;
  const CVerticalConfig& config;
  std::size_t index;
};

struct NodeField {
  int id;
  const char* label;
  const char* format;
  double (*value)(const NodeInProfile& at);
  // Changes `node`, a copy of the point, unless the number does not apply to it. Null for a field that only shows.
  void (*edit)(CVerticalNode& node, double typed, const NodeInProfile& at) = nullptr;
};

// From the top of the panel down.
std::span<const NodeField> NodeFields();
