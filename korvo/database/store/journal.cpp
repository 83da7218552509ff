#include "korvo/database/store/journal.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "korvo/database/store/store.h"

namespace {
constexpr std::size_t kMaxSteps = 100;
}  // namespace

void KdDbJournal::enable() {
  if (!isEnabled()) startStep();
}

void KdDbJournal::pushCheckpoint() {
  checkpoints_.push_back({running_.size(), store_.nextHandle(), revision_});
  recorded_.clear();
  passingCount_ = 0;
}

void KdDbJournal::startStep() {
  running_.clear();
  checkpoints_.clear();
  pushCheckpoint();
}

// Counts a change. An object made since the last checkpoint has no earlier state to return to.
bool KdDbJournal::needsRecord(std::uint64_t handle) {
  revision_ = ++lastRevision_;
  return isEnabled() && handle < checkpoints_.back().firstNewHandle;
}

void KdDbJournal::added(std::uint64_t handle) {
  revision_ = ++lastRevision_;
  if (isEnabled()) running_.push_back({Kind::Presence, handle});
}

void KdDbJournal::erased(KdDbOwned object) {
  const auto handle = object->objectId().handle();
  if (needsRecord(handle))
    running_.push_back({Kind::Presence, handle, std::move(object)});
  else if (isEnabled() && 2 * ++passingCount_ > running_.size() - checkpoints_.back().changeCount)
    dropPassingObjects();
}

void KdDbJournal::replaced(KdDbOwned old) {
  const auto handle = old->objectId().handle();
  if (!needsRecord(handle)) return;
  auto& recorded = recorded_.try_emplace(handle, Kind::Edit).first->second;
  if (std::exchange(recorded, Kind::Replacement) != Kind::Replacement)
    running_.push_back({Kind::Replacement, handle, std::move(old)});
}

void KdDbJournal::edited(std::uint64_t handle, KdDbImage before) {
  if (needsRecord(handle) && recorded_.try_emplace(handle, Kind::Edit).second)
    running_.push_back({Kind::Edit, handle, nullptr, std::make_unique<KdDbImage>(std::move(before))});
}

// Whether the change concerns an object that has come and gone since the checkpoint, as the previews of a drag do.
bool KdDbJournal::isPassing(const Change& change, const Checkpoint& since) const {
  return change.handle >= since.firstNewHandle && !store_.find(change.handle);
}

void KdDbJournal::dropPassingObjects() {
  const auto& since = checkpoints_.back();
  const auto passing = [&](const Change& change) { return isPassing(change, since); };
  running_.erase(std::remove_if(running_.begin() + since.changeCount, running_.end(), passing), running_.end());
  passingCount_ = 0;
}

bool KdDbJournal::stepChangedNothing() const {
  const auto lasts = [&](const Change& change) { return !isPassing(change, checkpoints_.front()); };
  if (std::ranges::any_of(running_, [&](const Change& change) { return change.kind != Kind::Edit && lasts(change); }))
    return false;

  // Only an object's first image shows how the step found it.
  std::unordered_set<std::uint64_t> seen;
  return std::ranges::none_of(running_, [&](const Change& change) {
    auto* object = store_.find(change.handle);
    return object && seen.insert(change.handle).second && *change.image != KdDbImage(*object);
  });
}

std::uint64_t KdDbJournal::revision() const {
  return isEnabled() && stepChangedNothing() ? checkpoints_.front().revision : revision_;
}

void KdDbJournal::endStep() {
  if (!isEnabled()) return;
  checkpoints_.resize(1);
  dropPassingObjects();
  revision_ = revision();
  if (const auto before = checkpoints_.front().revision; revision_ != before) {
    done_.push_back({std::exchange(running_, {}), before, revision_});
    if (done_.size() > kMaxSteps) done_.pop_front();
    undone_.clear();
  }
  startStep();
}

void KdDbJournal::play(Change& change) {
  auto* object = store_.find(change.handle);
  const auto ownerId = (object ? object : change.object.get())->ownerId();
  if (change.kind == Kind::Edit) {
    std::exchange(*change.image, KdDbImage(*object)).restore(*object);
    store_.tellOwner(*object);
  } else if (change.kind == Kind::Replacement) {
    change.object = store_.exchange(*object, std::move(change.object));
  } else if (object) {
    change.object = store_.detach(*object);
  } else {
    store_.attach(std::move(change.object));
  }
  store_.tellReactors(store_.idOf(change.handle), ownerId);
}

bool KdDbJournal::undo() {
  endStep();
  if (done_.empty()) return false;
  auto& step = undone_.emplace_back(std::move(done_.back()));
  done_.pop_back();
  revision_ = step.revisionBefore;
  startStep();
  for (auto& change : std::views::reverse(step.changes)) play(change);
  return true;
}

bool KdDbJournal::redo() {
  endStep();
  if (undone_.empty()) return false;
  auto& step = done_.emplace_back(std::move(undone_.back()));
  undone_.pop_back();
  revision_ = step.revisionAfter;
  startStep();
  for (auto& change : step.changes) play(change);
  return true;
}

void KdDbJournal::mark() {
  if (isEnabled()) pushCheckpoint();
}

void KdDbJournal::endMark() {
  if (checkpoints_.size() < 2) return;
  checkpoints_.pop_back();
  dropPassingObjects();
}

bool KdDbJournal::backToMark() {
  if (checkpoints_.size() < 2) return false;
  dropPassingObjects();
  const auto mark = checkpoints_.back();
  checkpoints_.pop_back();
  recorded_.clear();
  revision_ = mark.revision;
  while (running_.size() > mark.changeCount) {
    auto change = std::move(running_.back());
    running_.pop_back();
    play(change);
  }
  return true;
}

void KdDbJournal::forEachHeld(const std::function<void(KdDbOwned&)>& action) {
  const auto visit = [&](std::deque<Change>& changes) {
    for (auto& change : changes)
      if (change.object) action(change.object);
  };
  for (auto& step : done_) visit(step.changes);
  for (auto& step : undone_) visit(step.changes);
  visit(running_);
}
