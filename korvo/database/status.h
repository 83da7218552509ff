#pragma once

namespace Kdcore {

enum class ErrorStatus {
  Ok = 0,
  InvalidInput = 3,
  NullId = 16,
  KeyNotFound = 22,
  WrongClass = 34,
  EndOfData = 41,
  WasErased = 80,
  WasOpenForWrite = 83,
  LockViolation = 113,
  NewerVersion = 301,  // answered by a reader: keep the object's bytes as a proxy
};

}  // namespace Kdcore

using Kdcore::ErrorStatus;
