/*
 * Checks that sorting by stake is stable and moves whole elements, for a vector of values and for
 * one of pointers.
 */
#include "ferrana/cadutil/sections.h"

#include <gmock/gmock.h>

#include <memory>

#include "ferrana/model/plan_elements.h"

namespace {

TEST(Sections, SortByStakeKeepingTheOrderOfEqualOnesWhetherHeldByValueOrByPointer) {
  const struct {
    std::vector<double> stakes;
    // Elements are named a, b, c in their original order. For 3, 1, 2, 1, 3 the equal pairs b, d
    // and a, e must keep their order, which gives "bdcae".
    std::string sorted;
  } cases[] = {{{}, ""},           {{5}, "a"},
               {{1, 2, 3}, "abc"}, {{3, 1, 2, 1, 3}, "bdcae"},
               {{2, 2, 1}, "cab"}, {{4, 3, 2, 1}, "dcba"},
               {{2, 3, 1}, "cab"}};
  for (const auto& [stakes, sorted] : cases) {
    std::vector<CPlatform> byValue;
    std::vector<std::unique_ptr<CPlatform>> byPointer;
    for (std::size_t i = 0; i < stakes.size(); ++i) {
      CPlatform& station = byValue.emplace_back();
      station.stake = stakes[i];
      station.name = std::string(1, static_cast<char>('a' + i));
      station.drawnIds.resize(i);  // a member that a careless move would leave behind
      // A copy made before the sorting, so both vectors start out alike.
      byPointer.push_back(std::make_unique<CPlatform>(station));
    }
    SortSectionsByStake(byValue);
    SortSectionsByStake(byPointer);
    std::string names, pointedNames;
    for (const CPlatform& station : byValue) {
      names += station.name;
      // The letter tells the original index, and thus how many ids the element must still have.
      EXPECT_EQ(station.drawnIds.size(), static_cast<std::size_t>(station.name[0] - 'a'));
    }
    for (const auto& station : byPointer) pointedNames += station->name;
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(pointedNames, sorted);
  }
}

}  // namespace
