// The key/value list that every record carries. Through it a record gains values without a change of its format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/geometry/point.h"

// The version of the record formats as a whole: the oldest that this program reads, and the one it writes.
inline constexpr int kOldestDataVersion = 1, kDataVersion = 3;

struct CTQPair {
  std::string key, value;
};

// Keys are case-sensitive. A getter gives nothing for a missing key, and 0 for a value that is no number.
struct CTQPairArray {
  std::optional<std::string> GetValue(std::string_view key) const;
  std::optional<double> GetDouble(std::string_view key) const;
  std::optional<std::int16_t> GetShort(std::string_view key) const;
  // A point is three pairs, whose keys are `stem` with "_X", "_Y" and "_Z".
  std::optional<KdGePoint3d> GetPoint(const std::string& stem) const;

  void SetValue(std::string_view key, std::string value);
  void SetDouble(std::string_view key, double value);  // with six decimals
  void SetPoint(const std::string& stem, const KdGePoint3d& point);
  void SetVersionValue(std::string_view key);

  std::vector<CTQPair> items;  // in the order in which they were added
};
