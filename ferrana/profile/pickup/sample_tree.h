// Finds the samples nearest to a point in plan: a k-d tree, laid out in one array.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "korvo/geometry/point.h"

class SampleTree {
 public:
  explicit SampleTree(std::span<const KdGePoint3d> samples);

  // At most `count`, the nearest first; equally near ones in the order in which they were given.
  std::vector<KdGePoint3d> Nearest(const KdGePoint3d& point, std::size_t count) const;

 private:
  // The middle node of a subtree parts the others, along the longer side of their box: a survey of a line is a ribbon.
  struct Node {
    KdGePoint3d sample;
    std::size_t order;
    double KdGePoint3d::*axis = &KdGePoint3d::x;
  };
  class Search;

  static void Build(std::span<Node> nodes);

  std::vector<Node> nodes_;
};
