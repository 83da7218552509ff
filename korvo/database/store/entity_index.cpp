#include "korvo/database/store/entity_index.h"

#include <algorithm>

#include "korvo/database/store/store.h"

namespace {

constexpr std::size_t kLongestScannedTail = 64;
constexpr std::size_t kStretchRatio = 4;
// When more than one entity in so many is found, going through all of them is faster than sorting those found.
constexpr std::size_t kScanRatio = 16;

KdGeExtents boxOf(const KdDbEntity& entity) {
  const auto box = entity.extents();
  return std::isfinite(box.width()) && std::isfinite(box.height()) ? box : KdGeExtents{};
}

}  // namespace

void KdDbEntityIndex::add(KdDbEntity& entity) {
  auto& place = KdDbStore::placeOf(entity);
  place.indexSlot = members_.size();
  members_.push_back({&entity, place.order});
}

void KdDbEntityIndex::remove(KdDbEntity& entity) {
  const std::size_t slot = KdDbStore::placeOf(entity).indexSlot;
  members_[slot].entity = nullptr;
  if (slot < boxes_.size()) boxes_[slot] = {};
  extents_.reset();

  const std::size_t stretch = std::ranges::upper_bound(stretches_, slot, {}, &Stretch::end) - stretches_.begin();
  const bool inTail = stretch == stretches_.size();
  auto& gaps = inTail ? gapsInTail_ : stretches_[stretch].gaps;
  const auto end = inTail ? members_.size() : stretches_[stretch].end;
  if (2 * ++gaps > end - startOf(stretch)) dissolveFrom(stretch);
}

void KdDbEntityIndex::remeasure(KdDbEntity& entity) {
  const std::size_t slot = KdDbStore::placeOf(entity).indexSlot;
  if (slot >= boxes_.size()) return;
  const auto was = boxes_[slot], is = boxOf(entity);
  if (was.minPoint() == is.minPoint() && was.maxPoint() == is.maxPoint()) return;
  remove(entity);
  add(entity);
}

// Makes this stretch and all after it the tail, and closes their gaps.
void KdDbEntityIndex::dissolveFrom(std::size_t stretch) {
  auto kept = startOf(stretch), measured = kept;
  for (auto slot = kept; slot < members_.size(); ++slot) {
    if (!members_[slot].entity) continue;
    if (slot < boxes_.size()) boxes_[measured++] = boxes_[slot];
    KdDbStore::placeOf(*members_[slot].entity).indexSlot = kept;
    members_[kept++] = members_[slot];
  }
  members_.resize(kept);
  boxes_.resize(measured);
  stretches_.erase(stretches_.begin() + stretch, stretches_.end());
  gapsInTail_ = 0;
}

void KdDbEntityIndex::measure() {
  if (isMeasured()) return;
  extents_.reset();
  boxes_.reserve(members_.capacity());
  for (auto slot = boxes_.size(); slot < members_.size(); ++slot)
    boxes_.push_back(members_[slot].entity ? boxOf(*members_[slot].entity) : KdGeExtents{});
}

void KdDbEntityIndex::packTail() {
  auto first = stretches_.size();
  while (first > 0 && startOf(first) - startOf(first - 1) <= kStretchRatio * (members_.size() - startOf(first)))
    --first;
  dissolveFrom(first);
  const auto start = tailStart();
  stretches_.push_back({boxes_.size(), 0, KdDbBoxTree(std::span(boxes_).subspan(start), start)});
}

// Ascending slots, among which are all that meet the box.
std::vector<std::uint32_t> KdDbEntityIndex::candidatesIn(const KdGeExtents& box) const {
  std::vector<std::uint32_t> slots;
  for (const auto& stretch : stretches_) stretch.tree.collect(box, slots);
  auto scanFrom = tailStart();
  if (slots.size() * kScanRatio > boxes_.size()) {
    slots.clear();
    scanFrom = 0;
  }
  std::ranges::sort(slots);
  for (auto slot = scanFrom; slot < boxes_.size(); ++slot) slots.push_back(slot);
  return slots;
}

std::vector<const KdDbEntity*> KdDbEntityIndex::entitiesIn(const KdGeExtents& box) {
  if (box.isEmpty()) return {};
  if (boxes_.size() - tailStart() > kLongestScannedTail) packTail();
  std::vector<Member> found;
  for (const auto slot : candidatesIn(box))
    if (!boxes_[slot].isEmpty() && boxes_[slot].intersects(box)) found.push_back(members_[slot]);
  return inDrawingOrder(std::move(found));
}

// Usually the list is in order and has no gaps, and needs no copy to be sorted.
std::vector<const KdDbEntity*> KdDbEntityIndex::entities() const {
  std::vector<const KdDbEntity*> copy;
  const auto entities = this->entities(copy);
  if (copy.empty()) copy.assign(entities.begin(), entities.end());
  return copy;
}

KdDbEntityView KdDbEntityIndex::entities(std::vector<const KdDbEntity*>& copy) const {
  const auto earlier = [](const Member& a, const Member& b) { return a.order < b.order; };
  if (std::ranges::any_of(members_, [](const Member& member) { return !member.entity; }) ||
      !std::ranges::is_sorted(members_, earlier))
    return copy = inDrawingOrder(members_);
  static_assert(offsetof(Member, entity) == 0);
  return {members_.data(), members_.size(), sizeof(Member)};
}

// The list is in drawing order but for the entities that were changed or brought back, which went to its end.
std::vector<const KdDbEntity*> KdDbEntityIndex::inDrawingOrder(std::vector<Member> members) {
  std::erase_if(members, [](const Member& member) { return !member.entity; });
  const auto earlier = [](const Member& a, const Member& b) { return a.order < b.order; };
  const auto unsorted = std::is_sorted_until(members.begin(), members.end(), earlier);
  std::stable_sort(unsorted, members.end(), earlier);
  std::inplace_merge(members.begin(), unsorted, members.end(), earlier);

  std::vector<const KdDbEntity*> entities(members.size());
  std::ranges::transform(members, entities.begin(), &Member::entity);
  return entities;
}

KdGeExtents KdDbEntityIndex::extents() {
  if (!extents_) {
    extents_.emplace();
    for (const auto& box : boxes_) extents_->add(box);
  }
  return *extents_;
}
