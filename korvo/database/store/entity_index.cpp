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
  members_.push_back(&entity);
}

void KdDbEntityIndex::remove(KdDbEntity& entity) {
  const std::size_t slot = KdDbStore::placeOf(entity).indexSlot;
  members_[slot] = nullptr;
  if (slot < boxes_.size()) boxes_[slot] = {};
  extents_.reset();

  const std::size_t stretch = std::ranges::upper_bound(stretches_, slot, {}, &Stretch::end) - stretches_.begin();
  const bool inTail = stretch == stretches_.size();
  auto& gaps = inTail ? gapsInTail_ : stretches_[stretch].gaps;
  const auto end = inTail ? members_.size() : stretches_[stretch].end;
  if (2 * ++gaps > end - startOf(stretch)) dissolveFrom(stretch);
}

KdDbRoughBox KdDbEntityIndex::roughBoxOf(const KdDbEntity& entity) {
  const KdGeExtents box = boxOf(entity);
  if (!origin_ && !box.isEmpty()) origin_ = box.minPoint();
  return KdDbRoughBox::around(box, origin_.value_or(KdGePoint3d{}));
}

void KdDbEntityIndex::remeasure(KdDbEntity& entity) {
  const std::size_t slot = KdDbStore::placeOf(entity).indexSlot;
  if (slot >= boxes_.size()) return;
  // The same rough box is also one around the entity's extents now, which may have changed all the same.
  extents_.reset();
  if (boxes_[slot] == roughBoxOf(entity)) return;
  remove(entity);
  add(entity);
}

// Makes this stretch and all after it the tail, and closes their gaps.
void KdDbEntityIndex::dissolveFrom(std::size_t stretch) {
  auto kept = startOf(stretch), measured = kept;
  for (auto slot = kept; slot < members_.size(); ++slot) {
    if (!members_[slot]) continue;
    if (slot < boxes_.size()) boxes_[measured++] = boxes_[slot];
    KdDbStore::placeOf(*members_[slot]).indexSlot = kept;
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
    boxes_.push_back(members_[slot] ? roughBoxOf(*members_[slot]) : KdDbRoughBox{});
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
std::vector<std::uint32_t> KdDbEntityIndex::candidatesIn(const KdDbRoughBox& box) const {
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
  const KdGePoint3d origin = origin_.value_or(KdGePoint3d{});
  const auto around = KdDbRoughBox::around(box, origin), inside = KdDbRoughBox::inside(box, origin);
  std::vector<KdDbEntity*> found;
  for (const auto slot : candidatesIn(around)) {
    const KdDbRoughBox& rough = boxes_[slot];
    if (rough.isEmpty() || !rough.intersects(around)) continue;
    if (rough.surelyMeets(inside) || boxOf(*members_[slot]).intersects(box)) found.push_back(members_[slot]);
  }
  return inDrawingOrder(found);
}

std::uint64_t KdDbEntityIndex::orderOf(KdDbEntity* entity) { return KdDbStore::placeOf(*entity).order; }

// Usually the list is in order and has no gaps, and needs no copy to be sorted.
std::vector<const KdDbEntity*> KdDbEntityIndex::entities() const {
  std::vector<const KdDbEntity*> copy;
  const auto entities = this->entities(copy);
  if (copy.empty()) copy.assign(entities.begin(), entities.end());
  return copy;
}

KdDbEntityView KdDbEntityIndex::entities(std::vector<const KdDbEntity*>& copy) const {
  const auto after = [](KdDbEntity* a, KdDbEntity* b) { return orderOf(b) < orderOf(a); };
  if (std::ranges::count(members_, nullptr) || std::ranges::adjacent_find(members_, after) != members_.end())
    return copy = inDrawingOrder(members_);
  return {members_.data(), members_.size(), sizeof(KdDbEntity*)};
}

// The list is in drawing order but for the entities that were changed or brought back, which went to its end.
std::vector<const KdDbEntity*> KdDbEntityIndex::inDrawingOrder(std::span<KdDbEntity* const> found) {
  std::vector<Member> members;
  members.reserve(found.size());
  for (KdDbEntity* entity : found)
    if (entity) members.push_back({entity, orderOf(entity)});
  const auto earlier = [](const Member& a, const Member& b) { return a.order < b.order; };
  const auto unsorted = std::is_sorted_until(members.begin(), members.end(), earlier);
  std::stable_sort(unsorted, members.end(), earlier);
  std::inplace_merge(members.begin(), unsorted, members.end(), earlier);

  std::vector<const KdDbEntity*> entities(members.size());
  std::ranges::transform(members, entities.begin(), &Member::entity);
  return entities;
}

// An entity whose rough box reaches less far than another's on some side reaches less far there itself. So each side of
// the extents is that of one of the entities whose rough boxes reach furthest on it.
KdGeExtents KdDbEntityIndex::extents() {
  if (!extents_) {
    KdDbRoughBox rough;
    for (const auto& box : boxes_) rough.add(box);
    extents_.emplace();
    for (std::size_t slot = 0; slot < boxes_.size() && !rough.isEmpty(); ++slot) {
      const KdDbRoughBox& box = boxes_[slot];
      if (!box.isEmpty() &&
          (box.minX == rough.minX || box.minY == rough.minY || box.maxX == rough.maxX || box.maxY == rough.maxY))
        extents_->add(boxOf(*members_[slot]));
    }
  }
  return *extents_;
}
