// The record behind undo. Every change is a swap between the drawing and the journal, so playing it again reverses it,
// and one list serves both undo and redo.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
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
  struct Change {
    Kind kind;
    std::uint64_t handle;
    KdDbOwned object;  // of a Presence: null while the object is in the drawing
    std::unique_ptr<KdDbImage> image;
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
  bool isPassing(const Change& change, const Checkpoint& since) const;
  void dropPassingObjects();
  bool stepChangedNothing() const;

  KdDbStore& store_;
  std::deque<Step> done_, undone_;
  std::deque<Change> running_;  // in pieces, so that a long one grows without moving
  std::vector<Checkpoint> checkpoints_;
  std::unordered_map<std::uint64_t, Kind> recorded_;  // edits and replacements since the last checkpoint
  std::size_t passingCount_ = 0;
  std::uint64_t revision_ = 0, lastRevision_ = 0;
};
