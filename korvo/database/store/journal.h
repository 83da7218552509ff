// The record behind undo. Every change is a swap between the drawing and the journal, so playing it again reverses it,
// and one list serves both undo and redo.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "korvo/database/store/image.h"

// Deletes an object, or leaves that to the last KdDbPtr that has it open.
struct KdDbRelease {
  void operator()(KdDbObject* object) const;
};
using KdDbOwned = std::unique_ptr<KdDbObject, KdDbRelease>;

class KdDbJournal {
 public:
  explicit KdDbJournal(KdDbStore& store) : store_(store) {}

  void enable();

  // The store reports each change after making it.
  void added(std::uint64_t handle);
  void erased(KdDbOwned object);
  void replaced(KdDbOwned old);
  void edited(std::uint64_t handle, KdDbImage before);

  void endStep();
  bool undo();
  bool redo();
  void mark();
  void endMark();
  bool backToMark();

  // Equal revisions stand for equal contents of the drawing.
  std::uint64_t revision() const;

  // The objects that are out of the drawing and may come back.
  void forEachHeld(const std::function<void(KdDbOwned&)>& action);

 private:
  enum class Kind { Presence, Replacement, Edit };
  // The objects of a longer Presence while they are out of the drawing, the one added last first.
  using Held = std::vector<KdDbOwned>;
  // 32 bytes, and a command that adds a million entities adds them one after the other: they make one change.
  struct Change {
    Kind kind;
    std::uint32_t count = 1;  // of a Presence: the handles from `handle` on, added in turn
    std::uint64_t handle;
    KdDbOwned object;  // of a Presence of one handle: null while the object is in the drawing
    std::unique_ptr<std::variant<KdDbImage, Held>> payload;  // an Edit's image, or a longer Presence's objects

    bool isAddition() const { return kind == Kind::Presence && !object && !payload; }
    KdDbImage& image() const { return std::get<KdDbImage>(*payload); }
  };
  struct Step {
    std::deque<Change> changes;
    std::uint64_t revisionBefore, revisionAfter;
  };
  // A state to which the drawing can return: the start of the running step, or a mark.
  struct Checkpoint {
    std::size_t changeCount;
    std::uint64_t firstNewHandle, revision;
  };

  bool isEnabled() const { return !checkpoints_.empty(); }
  bool needsRecord(std::uint64_t handle);
  void pushCheckpoint();
  void startStep();
  void play(Change& change);
  void recordAddition(std::deque<Change>& changes, std::size_t since, std::uint64_t handle);
  void playAdditions(Change& change);
  bool isPassing(std::uint64_t handle, const Checkpoint& since) const;
  bool isPassing(const Change& change, const Checkpoint& since) const;
  bool lasts(const Change& change, const Checkpoint& since) const;
  void dropPassingObjects();
  std::size_t countHandlesSinceCheckpoint() const;
  bool stepChangedNothing() const;

  KdDbStore& store_;
  std::deque<Step> done_, undone_;
  std::deque<Change> running_;  // in pieces, so that a long one grows without moving
  std::vector<Checkpoint> checkpoints_;
  std::unordered_map<std::uint64_t, Kind> recorded_;  // edits and replacements since the last checkpoint
  std::size_t passingCount_ = 0, handlesSinceCheckpoint_ = 0;
  // The lowest handle erased in the running step of an object made in it: every object that has come and gone is at
  // or above it.
  std::uint64_t lowestErasedNew_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t revision_ = 0, lastRevision_ = 0;
};
