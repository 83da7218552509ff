// The write lock that code takes before it changes a drawing outside a command, or the drawing of another document.
#pragma once

#include "korvo/editor/documents.h"

// Locks nothing until asked, and at its end gives up what it took and makes the former document current again. A lock
// that was there before is used and left alone; a side database needs none, and every call then succeeds.
class TqDocLockWrite {
 public:
  explicit TqDocLockWrite(const KdDbDatabase& database);
  ~TqDocLockWrite();
  TqDocLockWrite(const TqDocLockWrite&) = delete;
  TqDocLockWrite& operator=(const TqDocLockWrite&) = delete;

  ErrorStatus Lock();
  // The document's database becomes the working one; its window is not shown.
  ErrorStatus LockAndMakeCurrent();

  // The same for another database, after the lock on the first has been given up.
  ErrorStatus SetDatabaseAndLock(const KdDbDatabase& database);

  ErrorStatus Unlock();

 private:
  ErrorStatus SetDatabase(const KdDbDatabase& database);
  ErrorStatus RestoreCurrent();

  KdApDocument* document_;
  KdApDocument* previousCurrent_;
  bool locked_ = false, switched_ = false;
};
