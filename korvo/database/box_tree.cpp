#include "korvo/database/box_tree.h"

#include <algorithm>
#include <bit>
#include <cmath>

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace {

namespace geometry = boost::geometry;
template <class Number>
using BoxOf = geometry::model::box<geometry::model::point<Number, 2, geometry::cs::cartesian>>;
using Box = BoxOf<double>;
using RoughBox = BoxOf<float>;
template <class Number>
using Entry = std::pair<BoxOf<Number>, std::uint32_t>;

constexpr std::size_t kNodeCapacity = 16;

// Packing multiplies coordinates, which must not overflow. Clamping keeps every box that meets another meeting it.
template <class Number>
BoxOf<Number> boxOf(Number minX, Number minY, Number maxX, Number maxY) {
  const auto farthest = static_cast<Number>(sizeof(Number) == sizeof(float) ? 1e18 : 1e100);
  const auto near = [=](Number value) { return std::clamp(value, -farthest, +farthest); };
  return {{near(minX), near(minY)}, {near(maxX), near(maxY)}};
}

template <class Number, class Boxes>
auto entriesOf(const Boxes& boxes, std::uint32_t firstNumber) {
  std::vector<Entry<Number>> entries;
  entries.reserve(boxes.size());
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    const auto& box = boxes[i];
    if (!box.isEmpty()) entries.emplace_back(boxOf<Number>(box.minX, box.minY, box.maxX, box.maxY), firstNumber + i);
  }
  return entries;
}

// The float before a finite one, by its bits, which is many times faster than asking the library.
float before(float value) {
  if (value == 0) return -std::numeric_limits<float>::denorm_min();
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return std::bit_cast<float>(value > 0 ? bits - 1 : bits + 1);
}

// The largest float that is not above the value, and the smallest that is not below it.
float down(double value) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (value >= kLargest) return kLargest;
  if (value < -kLargest) return -KdDbRoughBox::kFar;
  const auto rounded = static_cast<float>(value);
  return rounded > value ? before(rounded) : rounded;
}

float up(double value) { return -down(-value); }

}  // namespace

KdDbRoughBox KdDbRoughBox::around(const KdGeExtents& box, const KdGePoint3d& origin) {
  if (box.isEmpty()) return {};
  return {down(box.minX - origin.x), down(box.minY - origin.y), up(box.maxX - origin.x), up(box.maxY - origin.y)};
}

KdDbRoughBox KdDbRoughBox::inside(const KdGeExtents& box, const KdGePoint3d& origin) {
  if (box.isEmpty()) return {};
  return {up(box.minX - origin.x), up(box.minY - origin.y), down(box.maxX - origin.x), down(box.maxY - origin.y)};
}

// A coordinate less the origin, in doubles, grows with the coordinate. A rough minimum m is at most the box's minimum
// less the origin, which is below the next float after m; so when that float is at most the inner box's maximum, so is
// the box's minimum. The same holds the other way round for a maximum.
bool KdDbRoughBox::surelyMeets(const KdDbRoughBox& inner) const {
  const auto next = [](float value) { return std::nextafter(value, kFar); };
  const auto previous = [](float value) { return std::nextafter(value, -kFar); };
  return next(minX) <= inner.maxX && inner.minX <= previous(maxX) && next(minY) <= inner.maxY &&
         inner.minY <= previous(maxY);
}

void KdDbRoughBox::add(const KdDbRoughBox& e) {
  *this = {std::min(minX, e.minX), std::min(minY, e.minY), std::max(maxX, e.maxX), std::max(maxY, e.maxY)};
}

struct KdDbBoxTree::Tree : geometry::index::rtree<Entry<double>, geometry::index::linear<kNodeCapacity>> {
  using rtree::rtree;
};

struct KdDbBoxTree::RoughTree : geometry::index::rtree<Entry<float>, geometry::index::linear<kNodeCapacity>> {
  using rtree::rtree;
};

KdDbBoxTree::KdDbBoxTree(std::span<const KdGeExtents> boxes, std::uint32_t firstNumber) {
  const auto entries = entriesOf<double>(boxes, firstNumber);
  tree_ = std::make_unique<Tree>(entries.begin(), entries.end());
}

KdDbBoxTree::KdDbBoxTree(std::span<const KdDbRoughBox> boxes, std::uint32_t firstNumber) {
  const auto entries = entriesOf<float>(boxes, firstNumber);
  rough_ = std::make_unique<RoughTree>(entries.begin(), entries.end());
}

KdDbBoxTree::KdDbBoxTree(KdDbBoxTree&&) noexcept = default;
KdDbBoxTree& KdDbBoxTree::operator=(KdDbBoxTree&&) noexcept = default;
KdDbBoxTree::~KdDbBoxTree() = default;

void KdDbBoxTree::collect(const KdGeExtents& box, std::vector<std::uint32_t>& numbers) const {
  tree_->query(
      geometry::index::intersects(boxOf<double>(box.minX, box.minY, box.maxX, box.maxY)),
      boost::make_function_output_iterator([&](const Entry<double>& entry) { numbers.push_back(entry.second); }));
}

void KdDbBoxTree::collect(const KdDbRoughBox& box, std::vector<std::uint32_t>& numbers) const {
  rough_->query(
      geometry::index::intersects(boxOf<float>(box.minX, box.minY, box.maxX, box.maxY)),
      boost::make_function_output_iterator([&](const Entry<float>& entry) { numbers.push_back(entry.second); }));
}
