/*
 * Takes a document's write lock on request and gives back just what this object took. locked_ and
 * switched_ record that, and they stay set when giving back fails, so a later call tries again. A
 * null document_ means that the database belongs to no document, and there is nothing to lock.
 */
#include "ferrana/cadutil/doc_lock.h"

TqDocLockWrite::TqDocLockWrite(const KdDbDatabase& database)
    : document_(kdDocManagerPtr()->documentOf(database)), previousCurrent_(kdDocManagerPtr()->currentDocument()) {}

// Both results are dropped here, so a caller that has to know about a failed unlock calls Unlock
// itself first.
TqDocLockWrite::~TqDocLockWrite() {
  Unlock();
  RestoreCurrent();
}

ErrorStatus TqDocLockWrite::Lock() {
  // locked_ stays as it is, so Unlock will not release a lock that was taken elsewhere.
  if (!document_ || document_->isWriteLocked()) return ErrorStatus::Ok;
  const ErrorStatus status = kdDocManagerPtr()->lockDocument(*document_);
  locked_ = status == ErrorStatus::Ok;
  return status;
}

ErrorStatus TqDocLockWrite::LockAndMakeCurrent() {
  if (const ErrorStatus status = Lock(); status != ErrorStatus::Ok) return status;
  if (!document_ || document_ == kdDocManagerPtr()->currentDocument()) return ErrorStatus::Ok;
  const ErrorStatus status = kdDocManagerPtr()->setCurrentDocument(*document_);
  if (status == ErrorStatus::Ok) switched_ = true;
  return status;
}

ErrorStatus TqDocLockWrite::SetDatabaseAndLock(const KdDbDatabase& database) {
  const ErrorStatus status = SetDatabase(database);
  return status == ErrorStatus::Ok ? Lock() : status;
}

ErrorStatus TqDocLockWrite::Unlock() {
  if (!locked_) return ErrorStatus::Ok;
  const ErrorStatus status = kdDocManagerPtr()->unlockDocument(*document_);
  locked_ = status != ErrorStatus::Ok;
  return status;
}

ErrorStatus TqDocLockWrite::SetDatabase(const KdDbDatabase& database) {
  KdApDocument* const document = kdDocManagerPtr()->documentOf(database);
  if (document == document_) return ErrorStatus::Ok;
  // Unlock works on document_, so it has to run before the pointer changes. If it fails, the old
  // document and its lock stay in place.
  const ErrorStatus status = Unlock();
  if (status == ErrorStatus::Ok) document_ = document;
  return status;
}

ErrorStatus TqDocLockWrite::RestoreCurrent() {
  if (!switched_ || !previousCurrent_) return ErrorStatus::Ok;
  const ErrorStatus status = kdDocManagerPtr()->setCurrentDocument(*previousCurrent_);
  switched_ = status != ErrorStatus::Ok;
  return status;
}
