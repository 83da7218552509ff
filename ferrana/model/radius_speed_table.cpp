// The standard radius-speed table, and the checks of a curve against a drawing's table.
#include <fmt/printf.h>

#include <algorithm>
#include <ranges>

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plane_config.h"
#include "korvo/desktop/text.h"

namespace {

using Row = std::vector<std::string>;

// A row is a radius and, for each speed, the shortest transition curve; 0 where the table gives none.
// clang-format off
constexpr int kStandardSpeeds[] =
          {100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30};
constexpr int kStandardRows[][1 + std::size(kStandardSpeeds)] = {
    {3000, 30, 25, 20,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0},
    {2500, 35, 30, 25, 20, 20,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0},
    {2000, 40, 35, 30, 25, 20, 20,  0,  0,  0,  0,  0,  0,  0,  0,  0},
    {1500, 55, 50, 45, 35, 30, 25, 20,  0,  0,  0,  0,  0,  0,  0,  0},
    {1200, 70, 60, 50, 40, 35, 30, 25, 20, 20,  0,  0,  0,  0,  0,  0},
    {1000, 85, 70, 60, 50, 45, 35, 30, 25, 25, 20,  0,  0,  0,  0,  0},
    { 800, 85, 80, 75, 65, 55, 45, 40, 35, 30, 25, 20,  0,  0,  0,  0},
    { 700, 85, 80, 75, 70, 60, 50, 45, 35, 30, 25, 20, 20,  0,  0,  0},
    { 650, 85, 80, 75, 70, 60, 55, 45, 40, 35, 30, 20, 20,  0,  0,  0},
    { 600,  0, 80, 75, 70, 70, 60, 50, 45, 35, 30, 20, 20, 20,  0,  0},
    { 550,  0,  0, 75, 70, 70, 65, 55, 45, 40, 35, 20, 20, 20,  0,  0},
    { 500,  0,  0,  0, 70, 70, 65, 60, 50, 45, 35, 20, 20, 20, 20,  0},
    { 450,  0,  0,  0,  0, 70, 65, 60, 55, 50, 40, 25, 20, 20, 20,  0},
    { 400,  0,  0,  0,  0,  0, 65, 60, 60, 55, 45, 25, 20, 20, 20,  0},
    { 350,  0,  0,  0,  0,  0,  0, 60, 60, 60, 50, 30, 20, 20, 20, 20},
    { 300,  0,  0,  0,  0,  0,  0,  0, 60, 60, 60, 35, 25, 25, 20, 20},
    { 250,  0,  0,  0,  0,  0,  0,  0,  0, 60, 60, 40, 30, 30, 20, 20},
    { 200,  0,  0,  0,  0,  0,  0,  0,  0,  0, 60, 40, 40, 35, 25, 20},
    { 150,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 40, 40, 35, 25},
};
// clang-format on

constexpr int kShortestTransition = 20;  // where the table is silent

// The length at the lowest speed for which the row has one.
int ShortestTransitionOf(const Row& row) {
  for (const auto& cell : row | std::views::drop(1) | std::views::reverse)
    if (const int length = kdutLeadingInt(cell); length > 0) return length;
  return kShortestTransition;
}

// By the row of the smallest radius that is not below the curve's.
int ShortestTransition(const RVTable& table, int radius) {
  for (const Row& row : table.rows | std::views::reverse)
    if (!row.empty() && kdutLeadingInt(row.front()) >= radius) return ShortestTransitionOf(row);
  return kShortestTransition;
}

}  // namespace

void CPlaneConfig::InitRVTable() {
  rvTable = {.header = {"R\\V"}};
  for (const int speed : kStandardSpeeds) rvTable.header.push_back(std::to_string(speed));
  for (const auto& numbers : kStandardRows) {
    Row& row = rvTable.rows.emplace_back();
    for (const int number : numbers) row.push_back(number ? std::to_string(number) : "");
  }
}

std::string CPlaneConfig::CheckRadius(int radius) const {
  const auto hasRadius = [&](const Row& row) { return !row.empty() && kdutLeadingInt(row.front()) == radius; };
  if (std::ranges::any_of(rvTable.rows, hasRadius)) return {};
  return fmt::sprintf(Text(Str::RadiusNotStandard), radius) + "\n";
}

std::string CPlaneConfig::CheckTransitionLength(int radius, double length) const {
  const int shortest = ShortestTransition(rvTable, radius);
  if (length >= shortest) return {};
  return fmt::sprintf(Text(Str::TransitionTooShort), length, shortest);
}
