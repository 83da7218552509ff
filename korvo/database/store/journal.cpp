/*
 * Keeps the undo history of a drawing as lists of swaps. The store reports changes into the
 * running step; endStep() moves that list to done_, and undo() and redo() play a step backwards or
 * forwards and hand it to the other stack. Checkpoints divide the running step: the first is its
 * start, later ones are marks, and the newest decides what needs recording. Objects made and
 * erased after a checkpoint are swept out, because playback expects to find the objects it swaps.
 * Revision numbers run alongside, so that undo also brings back the earlier number.
 */
#include "korvo/database/store/journal.h"

#include <algorithm>
#include <iterator>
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
  // Forgetting the earlier records makes the first edit after a mark store its own image, which
  // backToMark() needs.
  recorded_.clear();
  passingCount_ = handlesSinceCheckpoint_ = 0;
}

void KdDbJournal::startStep() {
  // Emptied before the checkpoint is pushed, which notes the list's length as its changeCount.
  running_.clear();
  checkpoints_.clear();
  lowestErasedNew_ = std::numeric_limits<std::uint64_t>::max();
  pushCheckpoint();
}

std::size_t KdDbJournal::countHandlesSinceCheckpoint() const {
  std::size_t count = 0;
  for (auto change = running_.begin() + checkpoints_.back().changeCount; change != running_.end(); ++change)
    count += change->count;
  return count;
}

// Counts a change. An object made since the last checkpoint has no earlier state to return to.
bool KdDbJournal::needsRecord(std::uint64_t handle) {
  revision_ = ++lastRevision_;
  return isEnabled() && handle < checkpoints_.back().firstNewHandle;
}

// An addition of the handle that follows those of the last change since the checkpoint lengthens that change.
void KdDbJournal::recordAddition(std::deque<Change>& changes, std::size_t since, std::uint64_t handle) {
  // `since` keeps an addition made after a mark out of a run begun before it, because backToMark()
  // cuts the list at that index. Handles 50, 51 and 52 added in turn become one change with handle
  // 50 and count 3.
  if (changes.size() > since) {
    auto& last = changes.back();
    if (last.isAddition() && last.handle + last.count == handle &&
        last.count < std::numeric_limits<std::uint32_t>::max())
      return (void)++last.count;
  }
  changes.push_back({Kind::Presence, 1, handle});
}

void KdDbJournal::added(std::uint64_t handle) {
  revision_ = ++lastRevision_;
  if (!isEnabled()) return;
  recordAddition(running_, checkpoints_.back().changeCount, handle);
  ++handlesSinceCheckpoint_;
}

void KdDbJournal::erased(KdDbOwned object) {
  const auto handle = object->objectId().handle();
  // Measured from the start of the step, not from the last mark, because endMark() later sweeps
  // across the mark it removes.
  if (isEnabled() && handle >= checkpoints_.front().firstNewHandle)
    lowestErasedNew_ = std::min(lowestErasedNew_, handle);
  if (needsRecord(handle)) {
    running_.push_back({Kind::Presence, 1, handle, std::move(object)});
    ++handlesSinceCheckpoint_;
  } else if (isEnabled() && 2 * ++passingCount_ > handlesSinceCheckpoint_) {
    // The object itself is dropped, but its addition is still listed. Sweeping only when more than
    // half of the counted handles have passed spreads the cost: with 10 counted, the sixth such
    // erasure gets here.
    dropPassingObjects();
  }
}

void KdDbJournal::replaced(KdDbOwned old) {
  const auto handle = old->objectId().handle();
  if (!needsRecord(handle)) return;
  // An edit followed by a replacement records both. After a replacement nothing more is recorded,
  // because the old object already holds the earlier state.
  auto& recorded = recorded_.try_emplace(handle, Kind::Edit).first->second;
  if (std::exchange(recorded, Kind::Replacement) != Kind::Replacement) {
    running_.push_back({Kind::Replacement, 1, handle, std::move(old)});
    ++handlesSinceCheckpoint_;
  }
}

void KdDbJournal::edited(std::uint64_t handle, KdDbImage before) {
  if (!needsRecord(handle) || !recorded_.try_emplace(handle, Kind::Edit).second) return;
  auto image = std::make_unique<std::variant<KdDbImage, Held>>(std::in_place_type<KdDbImage>, std::move(before));
  running_.push_back({Kind::Edit, 1, handle, nullptr, std::move(image)});
  ++handlesSinceCheckpoint_;
}

// Whether the object has come and gone since the checkpoint, as the previews of a drag do.
bool KdDbJournal::isPassing(std::uint64_t handle, const Checkpoint& since) const {
  return handle >= since.firstNewHandle && handle >= lowestErasedNew_ && !store_.find(handle);
}

bool KdDbJournal::isPassing(const Change& change, const Checkpoint& since) const {
  for (auto handle = change.handle; handle < change.handle + change.count; ++handle)
    if (!isPassing(handle, since)) return false;
  return true;
}

// Whether some object of the change is still there, or was there before the checkpoint.
bool KdDbJournal::lasts(const Change& change, const Checkpoint& since) const {
  const auto end = change.handle + change.count;
  // Spares the walk over the handles when none of them can have been erased, which matters for
  // very long runs.
  if (end <= since.firstNewHandle || end <= lowestErasedNew_) return true;
  return !isPassing(change, since);
}

void KdDbJournal::dropPassingObjects() {
  const auto& since = checkpoints_.back();
  const auto first = running_.begin() + since.changeCount;
  passingCount_ = 0;
  const auto passes = [&](const Change& change) { return !lasts(change, since); };
  const auto split = [&](const Change& change) {
    // With lowestErasedNew_ at 102, a run of 100 to 104 must be walked, while a run of 100 and 101
    // stays whole.
    return change.count > 1 && change.handle + change.count > lowestErasedNew_;
  };
  if (std::none_of(first, running_.end(), split)) {
    running_.erase(std::remove_if(first, running_.end(), passes), running_.end());
  } else {
    // Some additions lost objects on their way: what is left of them may be several runs.
    std::deque<Change> kept;
    for (auto change = first; change != running_.end(); ++change) {
      if (!split(*change)) {
        if (!passes(*change)) kept.push_back(std::move(*change));
        continue;
      }
      // If 102 is gone from 100 to 104, two runs remain: 100 to 101 and 103 to 104.
      for (auto handle = change->handle; handle < change->handle + change->count; ++handle)
        if (!isPassing(handle, since)) recordAddition(kept, 0, handle);
    }
    running_.erase(first, running_.end());
    std::ranges::move(kept, std::back_inserter(running_));
  }
  handlesSinceCheckpoint_ = countHandlesSinceCheckpoint();
}

bool KdDbJournal::stepChangedNothing() const {
  const auto& since = checkpoints_.front();
  if (std::ranges::any_of(running_,
                          [&](const Change& change) { return change.kind != Kind::Edit && lasts(change, since); }))
    return false;

  // Only an object's first image shows how the step found it.
  std::unordered_set<std::uint64_t> seen;
  // Changes of another kind that get this far have passed, so their object is not found and
  // image(), which they lack, is not reached.
  return std::ranges::none_of(running_, [&](const Change& change) {
    auto* object = store_.find(change.handle);
    return object && seen.insert(change.handle).second && change.image() != KdDbImage(*object);
  });
}

// An edit that is set back gives the step's first number again: begun at 7 and counted up to 9,
// the step reports 7 once the images match.
std::uint64_t KdDbJournal::revision() const {
  return isEnabled() && stepChangedNothing() ? checkpoints_.front().revision : revision_;
}

void KdDbJournal::endStep() {
  if (!isEnabled()) return;
  checkpoints_.resize(1);
  dropPassingObjects();
  revision_ = revision();
  // New changes invalidate the undone steps, which build on the contents before them. A step that
  // changed nothing leaves redo() possible.
  if (const auto before = checkpoints_.front().revision; revision_ != before) {
    done_.push_back({std::exchange(running_, {}), before, revision_});
    if (done_.size() > kMaxSteps) done_.pop_front();
    undone_.clear();
  }
  startStep();
}

// The objects of a longer Presence leave the drawing the last first, as they would one by one, and come back in turn.
void KdDbJournal::playAdditions(Change& change) {
  // No payload means that the objects are in the drawing. For handle 100 and count 3 the loop
  // takes out 102, 101 and 100, so popping from the back later returns 100 first.
  if (!change.payload) {
    Held held;
    held.reserve(change.count);
    for (auto handle = change.handle + change.count; handle-- > change.handle;) {
      auto& object = *store_.find(handle);
      const auto ownerId = object.ownerId();
      held.push_back(store_.detach(object));
      store_.tellReactors(store_.idOf(handle), ownerId);
    }
    change.payload = std::make_unique<std::variant<KdDbImage, Held>>(std::move(held));
    return;
  }
  auto& held = std::get<Held>(*change.payload);
  for (; !held.empty(); held.pop_back()) {
    const auto id = held.back()->objectId(), ownerId = held.back()->ownerId();
    store_.attach(std::move(held.back()));
    store_.tellReactors(id, ownerId);
  }
  change.payload.reset();
}

void KdDbJournal::play(Change& change) {
  if (change.count > 1) return playAdditions(change);
  auto* object = store_.find(change.handle);
  // While a Presence is out of the drawing the store does not find it, so the owner is read from
  // the object held here.
  const auto ownerId = (object ? object : change.object.get())->ownerId();
  if (change.kind == Kind::Edit) {
    // The present state is captured before the old image is restored over it, and stays in the
    // change for the next playback.
    std::exchange(change.image(), KdDbImage(*object)).restore(*object);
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
  // Changes still running become a step of their own, and that is the step undone.
  endStep();
  if (done_.empty()) return false;
  auto& step = undone_.emplace_back(std::move(done_.back()));
  done_.pop_back();
  // Set before startStep(), which copies it into the new checkpoint; otherwise an untouched step
  // would report the revision of the step just undone.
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
  // The addition of an object that has already gone would find nothing to detach when played.
  dropPassingObjects();
  const auto mark = checkpoints_.back();
  checkpoints_.pop_back();
  recorded_.clear();
  revision_ = mark.revision;
  while (running_.size() > mark.changeCount) {
    // What the swap takes out of the drawing ends with this local change, so a return to a mark
    // cannot be redone.
    auto change = std::move(running_.back());
    running_.pop_back();
    play(change);
  }
  handlesSinceCheckpoint_ = countHandlesSinceCheckpoint();
  return true;
}

void KdDbJournal::forEachHeld(const std::function<void(KdDbOwned&)>& action) {
  const auto visit = [&](std::deque<Change>& changes) {
    for (auto& change : changes) {
      if (change.object) action(change.object);
      if (auto* held = change.payload ? std::get_if<Held>(change.payload.get()) : nullptr)
        for (auto& object : *held) action(object);
    }
  };
  for (auto& step : done_) visit(step.changes);
  for (auto& step : undone_) visit(step.changes);
  visit(running_);
}
