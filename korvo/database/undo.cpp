// What has been written to objects that are still open is recorded before each turn of the history.
#include "korvo/database/undo.h"

#include "korvo/database/store/store.h"

namespace {

KdDbJournal& completeJournal(KdDbStore& store) {
  store.recordWriters();
  return store.journal;
}

bool playBack(KdDbStore& store, bool (KdDbJournal::*play)()) {
  const bool played = (completeJournal(store).*play)();
  store.rebaseWriters();
  return played;
}

}  // namespace

void KdDbUndoHistory::enable() { completeJournal(store_).enable(); }
void KdDbUndoHistory::endStep() { completeJournal(store_).endStep(); }
bool KdDbUndoHistory::undo() { return playBack(store_, &KdDbJournal::undo); }
bool KdDbUndoHistory::redo() { return playBack(store_, &KdDbJournal::redo); }
void KdDbUndoHistory::mark() { completeJournal(store_).mark(); }
void KdDbUndoHistory::endMark() { completeJournal(store_).endMark(); }
bool KdDbUndoHistory::backToMark() { return playBack(store_, &KdDbJournal::backToMark); }
