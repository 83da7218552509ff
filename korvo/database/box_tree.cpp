#include "korvo/database/box_tree.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace {

namespace geometry = boost::geometry;
using Box = geometry::model::box<geometry::model::point<double, 2, geometry::cs::cartesian>>;
using Entry = std::pair<Box, std::uint32_t>;

constexpr std::size_t kNodeCapacity = 16;

// Packing adds and subtracts coordinates, which must not overflow.
Box boxOf(const KdGeExtents& box) {
  constexpr double kFarthest = 1e100;
  const auto near = [=](double value) { return std::clamp(value, -kFarthest, +kFarthest); };
  return {{near(box.minX), near(box.minY)}, {near(box.maxX), near(box.maxY)}};
}

}  // namespace

struct KdDbBoxTree::Tree : geometry::index::rtree<Entry, geometry::index::linear<kNodeCapacity>> {
  using rtree::rtree;
};

KdDbBoxTree::KdDbBoxTree(std::span<const KdGeExtents> boxes, std::uint32_t firstNumber) {
  std::vector<Entry> entries;
  entries.reserve(boxes.size());
  for (std::uint32_t i = 0; i < boxes.size(); ++i)
    if (!boxes[i].isEmpty()) entries.emplace_back(boxOf(boxes[i]), firstNumber + i);
  tree_ = std::make_unique<Tree>(entries.begin(), entries.end());
}

KdDbBoxTree::KdDbBoxTree(KdDbBoxTree&&) noexcept = default;
KdDbBoxTree& KdDbBoxTree::operator=(KdDbBoxTree&&) noexcept = default;
KdDbBoxTree::~KdDbBoxTree() = default;

void KdDbBoxTree::collect(const KdGeExtents& box, std::vector<std::uint32_t>& numbers) const {
  tree_->query(geometry::index::intersects(boxOf(box)),
               boost::make_function_output_iterator([&](const Entry& entry) { numbers.push_back(entry.second); }));
}
