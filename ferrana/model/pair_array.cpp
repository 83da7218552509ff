/*
 * Finds pairs by a linear search for the first equal key. The typed getters and setters go through
 * GetValue and SetValue, which hold every value as text; as SetValue replaces the value of a key
 * it finds, it adds no duplicates.
 */
#include "ferrana/model/pair_array.h"

#include <fmt/printf.h>

#include <algorithm>

#include "korvo/desktop/text.h"

std::optional<std::string> CTQPairArray::GetValue(std::string_view key) const {
  const auto pair = std::ranges::find(items, key, &CTQPair::key);
  if (pair == items.end()) return std::nullopt;
  return pair->value;
}

std::optional<double> CTQPairArray::GetDouble(std::string_view key) const {
  const auto value = GetValue(key);
  if (!value) return std::nullopt;
  return kdutLeadingReal(*value);
}

std::optional<std::int16_t> CTQPairArray::GetShort(std::string_view key) const {
  const auto value = GetValue(key);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(kdutLeadingInt(*value));
}

std::optional<KdGePoint3d> CTQPairArray::GetPoint(const std::string& stem) const {
  const auto x = GetDouble(stem + "_X"), y = GetDouble(stem + "_Y"), z = GetDouble(stem + "_Z");
  // All three parts must be there: with only _X and _Y the point counts as missing, while a part
  // that is no number comes in as 0.
  if (!x || !y || !z) return std::nullopt;
  return KdGePoint3d{*x, *y, *z};
}

void CTQPairArray::SetValue(std::string_view key, std::string value) {
  const auto pair = std::ranges::find(items, key, &CTQPair::key);
  if (pair == items.end())
    items.push_back({std::string(key), std::move(value)});
  else
    pair->value = std::move(value);
}

// The decimals limit what a later GetDouble can give back: 1.23456789 is stored as 1.234568.
void CTQPairArray::SetDouble(std::string_view key, double value) { SetValue(key, fmt::sprintf("%f", value)); }

void CTQPairArray::SetPoint(const std::string& stem, const KdGePoint3d& point) {
  SetDouble(stem + "_X", point.x);
  SetDouble(stem + "_Y", point.y);
  SetDouble(stem + "_Z", point.z);
}

void CTQPairArray::SetVersionValue(std::string_view key) { SetValue(key, std::to_string(kDataVersion)); }
