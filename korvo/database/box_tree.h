// Finds boxes by the place that they cover.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "korvo/geometry/point.h"

// A box in single precision, half the size of a KdGeExtents, as an index of many boxes keeps them: its coordinates are
// taken less an origin and rounded outwards, so that it holds the box that it was made from.
struct KdDbRoughBox {
  static constexpr float kFar = std::numeric_limits<float>::infinity();
  float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;

  // Empty for an empty box.
  static KdDbRoughBox around(const KdGeExtents& box, const KdGePoint3d& origin);
  // Rounded inwards instead: all that it holds is in the box. It may be empty although the box is not.
  static KdDbRoughBox inside(const KdGeExtents& box, const KdGePoint3d& origin);

  bool isEmpty() const { return !(minX <= maxX && minY <= maxY); }
  bool intersects(const KdDbRoughBox& e) const {
    return minX <= e.maxX && e.minX <= maxX && minY <= e.maxY && e.minY <= maxY;
  }
  // Whether the box that this was made around is sure to meet the one that `inner` lies inside.
  bool surelyMeets(const KdDbRoughBox& inner) const;
  void add(const KdDbRoughBox& e);
  bool operator==(const KdDbRoughBox&) const = default;
};

// An R-tree that is packed once from all its boxes, which is many times faster than inserting them one by one.
class KdDbBoxTree {
 public:
  // The boxes are numbered from `firstNumber` on. Empty ones are never found.
  KdDbBoxTree(std::span<const KdGeExtents> boxes, std::uint32_t firstNumber);
  // Of rough boxes, which it keeps as they are.
  KdDbBoxTree(std::span<const KdDbRoughBox> boxes, std::uint32_t firstNumber);
  KdDbBoxTree(KdDbBoxTree&&) noexcept;
  KdDbBoxTree& operator=(KdDbBoxTree&&) noexcept;
  ~KdDbBoxTree();

  // Appends the numbers of the boxes that meet this one, in no order.
  void collect(const KdGeExtents& box, std::vector<std::uint32_t>& numbers) const;
  // Of a tree of rough boxes: those whose rough boxes meet this one.
  void collect(const KdDbRoughBox& box, std::vector<std::uint32_t>& numbers) const;

 private:
  struct Tree;
  struct RoughTree;
  std::unique_ptr<Tree> tree_;
  std::unique_ptr<RoughTree> rough_;
};
