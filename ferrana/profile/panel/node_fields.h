// The values of a grade-change point that the panel shows, and what typing one of them does to the point.
#pragma once

#include <span>

#include "ferrana/profile/panel/current_node.h"

struct NodeField {
  int id;
  const char* label;
  const char* format;
  double (*value)(const CurrentNode& at);
  // Changes `node`, a copy of the point, unless the number does not apply to it. Null for a field that only shows.
  void (*edit)(CVerticalNode& node, double typed, const CurrentNode& at) = nullptr;
};

// From the top of the panel down.
std::span<const NodeField> NodeFields();
