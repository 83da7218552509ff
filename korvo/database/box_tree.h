// Finds boxes by the place that they cover.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "korvo/geometry/point.h"

// An R-tree that is packed once from all its boxes, which is many times faster than inserting them one by one.
class KdDbBoxTree {
 public:
  // The boxes are numbered from `firstNumber` on. Empty ones are never found.
  KdDbBoxTree(std::span<const KdGeExtents> boxes, std::uint32_t firstNumber);
  KdDbBoxTree(KdDbBoxTree&&) noexcept;
  KdDbBoxTree& operator=(KdDbBoxTree&&) noexcept;
  ~KdDbBoxTree();

  // Appends the numbers of the boxes that meet this one, in no order.
  void collect(const KdGeExtents& box, std::vector<std::uint32_t>& numbers) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
};
