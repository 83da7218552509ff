/*
 * Building reorders the nodes in place, so that the middle of every span parts the rest and no
 * links to children are needed. A search must therefore halve its spans exactly as Build does. It
 * walks the near half first, and enters the far half only while that could still improve on the
 * samples kept. Ranking by distance and then by order makes the result independent of how the
 * nodes were shuffled.
 */
#include "ferrana/profile/pickup/sample_tree.h"

#include <algorithm>
#include <utility>

class SampleTree::Search {
 public:
  Search(const KdGePoint3d& point, std::size_t count) : point_(point.inPlan()), count_(count) {}

  void Visit(std::span<const Node> nodes) {
    if (nodes.empty()) return;
    const std::size_t middle = nodes.size() / 2;
    const Node& node = nodes[middle];
    Offer(node);

    const double across = point_.*node.axis - node.sample.*node.axis;
    auto nearSide = nodes.first(middle), farSide = nodes.subspan(middle + 1);
    if (across > 0) std::swap(nearSide, farSide);
    Visit(nearSide);
    if (kept_.size() < count_ || std::abs(across) <= kept_.back().rank.first) Visit(farSide);
  }

  std::vector<KdGePoint3d> Samples() const {
    std::vector<KdGePoint3d> samples;
    for (const Kept& kept : kept_) samples.push_back(kept.sample);
    return samples;
  }

 private:
  struct Kept {
    std::pair<double, std::size_t> rank;  // the distance, then the order
    KdGePoint3d sample;
  };

  void Offer(const Node& node) {
    const Kept offered{{point_.distanceTo(node.sample.inPlan()), node.order}, node.sample};
    if (kept_.size() == count_) {
      if (kept_.back().rank < offered.rank) return;
      kept_.pop_back();
    }
    kept_.insert(std::ranges::upper_bound(kept_, offered.rank, {}, &Kept::rank), offered);
  }

  KdGePoint3d point_;
  std::size_t count_;
  std::vector<Kept> kept_;  // by rank
};

SampleTree::SampleTree(std::span<const KdGePoint3d> samples) {
  nodes_.reserve(samples.size());
  for (const KdGePoint3d& sample : samples) nodes_.push_back({sample, nodes_.size()});
  Build(nodes_);
}

void SampleTree::Build(std::span<Node> nodes) {
  if (nodes.size() < 2) return;
  KdGeExtents box;
  for (const Node& node : nodes) box.add(node.sample);
  const auto axis = box.width() >= box.height() ? &KdGePoint3d::x : &KdGePoint3d::y;

  const std::size_t middle = nodes.size() / 2;
  std::ranges::nth_element(nodes, nodes.begin() + middle, {}, [axis](const Node& node) { return node.sample.*axis; });
  nodes[middle].axis = axis;
  Build(nodes.first(middle));
  Build(nodes.subspan(middle + 1));
}

std::vector<KdGePoint3d> SampleTree::Nearest(const KdGePoint3d& point, std::size_t count) const {
  Search search(point, count);
  // With a count of 0, Offer would take the last element of an empty list.
  if (count > 0) search.Visit(nodes_);
  return search.Samples();
}
