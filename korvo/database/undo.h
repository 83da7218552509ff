#pragma once

class KdDbStore;

// A drawing's history, data and entities together: the last 100 steps that changed something.
class KdDbUndoHistory {
 public:
  explicit KdDbUndoHistory(KdDbStore& store) : store_(store) {}

  // Off at first: a database that is being read, and a side database, keep no history.
  void enable();

  // All changes since the last call become one step. A step that changed nothing is dropped, and keeps redo possible.
  void endStep();

  // False when there is nothing to take back or to repeat.
  bool undo();
  bool redo();

  // Marks nest inside the running step, and work while objects are open. Back takes back all that was done since the
  // last mark; both it and End remove that mark.
  void mark();
  void endMark();
  bool backToMark();

 private:
  KdDbStore& store_;
};
