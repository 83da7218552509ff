#pragma once

#include <type_traits>
#include <utility>

// Gives a variable another value until the end of the scope, however that is reached.
template <class T>
class KdScopedValue {
 public:
  KdScopedValue(T& variable, std::type_identity_t<T> value)
      : variable_(variable), previous_(std::exchange(variable, std::move(value))) {}
  ~KdScopedValue() { variable_ = std::move(previous_); }
  KdScopedValue(const KdScopedValue&) = delete;
  KdScopedValue& operator=(const KdScopedValue&) = delete;

 private:
  T& variable_;
  T previous_;
};
