#include "korvo/ui/render/display_list.h"

#include <gtest/gtest.h>

namespace {

using namespace KdRender;

TEST(Handles, GivesBackWhatWasKeptHoweverFarApartAndInWhateverOrder) {
  constexpr std::uint64_t kHighest = UINT64_MAX;
  const std::vector<std::vector<std::uint64_t>> lists = {
      {},
      {0x2a},
      {1, 2, 3, 9, 10, 200, 201},                         // steps of one byte, and of two
      {5000, 4999, 64, 65, 63, 0},                        // backwards
      {0, kHighest, 0, kHighest / 2, kHighest / 2 + 1},   // the longest steps, both ways
      {0x7f, 0xff, 0x3fff, 0x4000, 0x1fffff, 0x200000}};  // where a step needs another byte
  for (const auto& list : lists) {
    Handles handles;
    for (const auto handle : list) handles.push_back(handle);
    const auto copy = Handles::exactCopyOf(handles);
    EXPECT_EQ(std::vector(copy.begin(), copy.end()), list);
    EXPECT_EQ(copy.size(), list.size());
    if (!list.empty()) {
      EXPECT_EQ(copy.front(), list.front());
    }
    // The scratch list is empty again, and takes new handles.
    EXPECT_EQ(handles.size(), 0U);
    handles.push_back(7);
    EXPECT_EQ(std::vector(handles.begin(), handles.end()), std::vector<std::uint64_t>{7});
  }
}

}  // namespace
