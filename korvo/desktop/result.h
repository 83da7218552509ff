// The outcome of something that can fail for a reason the user should be told: a value, or a sentence in Chinese.
#pragma once

#include <string>
#include <utility>
#include <variant>

struct KdFailure {
  std::string why;
};

template <class T = std::monostate>
class [[nodiscard]] KdResult {
 public:
  KdResult(T value = T()) : outcome_(std::move(value)) {}
  KdResult(KdFailure failure) : outcome_(std::move(failure)) {}

  explicit operator bool() const { return outcome_.index() == 0; }
  T& operator*() { return std::get<0>(outcome_); }
  const T& operator*() const { return std::get<0>(outcome_); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  const KdFailure& failure() const { return std::get<1>(outcome_); }
  const std::string& why() const { return failure().why; }

 private:
  std::variant<T, KdFailure> outcome_;
};
