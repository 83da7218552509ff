/*
 * Checks how a plane configuration looks up a radius and the shortest transition length in its
 * table, how its settings are copied, and how text heights are worked out from the scale string.
 */
#include "ferrana/model/plane_config.h"

#include <gmock/gmock.h>

TEST(PlaneConfig, ChecksARadiusAgainstTheTable) {
  const CPlaneConfig config;
  EXPECT_EQ(config.CheckRadius(650), "");
  EXPECT_EQ(config.CheckRadius(5000), "半径5000不在标准系列之内\n");
}

TEST(PlaneConfig, TheShortestTransitionIsTheLastOfTheNextLargerRadius) {
  CPlaneConfig config;
  config.rvTable.rows.insert(config.rvTable.rows.begin(), {{"4000", "", ""}, {}, {"3500", "90", "70", ""}});
  // The inserted rows hold empty cells and one wholly empty row, which the search has to pass
  // over. Radius 3001 goes up to the row of 3500, whose last filled cell is 70. The row of 4000
  // has no length in it, so 20 applies, as it does for 5000.
  const struct {
    int radius, shortest;
  } cases[] = {{300, 20}, {150, 25}, {100, 25}, {151, 20}, {3001, 70}, {4000, 20}, {5000, 20}};
  for (const auto& [radius, shortest] : cases) {
    EXPECT_EQ(config.CheckTransitionLength(radius, shortest), "") << radius;
    EXPECT_EQ(config.CheckTransitionLength(radius, 15),
              "缓和曲线长度15.000000小于最小限定值" + std::to_string(shortest));
  }
}

TEST(PlaneConfig, ACopyHasTheSettingsButNotTheReservedFields) {
  CPlaneConfig config, copy;
  config.scale = "1:500";
  config.rvTable.rows.pop_back();
  config.reserved.numbers[0] = 1;
  copy.CopyFrom(config);
  EXPECT_EQ(copy.GetTextHeight(), 1.5);
  // Both objects start with 19 rows, so 18 in the copy shows that CopyFrom replaces the table
  // instead of appending to it.
  EXPECT_THAT(copy.rvTable.rows, testing::AllOf(testing::SizeIs(18), testing::Each(testing::SizeIs(16))));
  EXPECT_EQ(copy.reserved.numbers[0], 0);
}

TEST(PlaneConfig, SizesFollowTheScaleAsItChanges) {
  CPlaneConfig config, copy;
  const struct {
    const char* scale;
    double digitHeight;  // 2.5 mm on paper
  } cases[] = {{"1:1000", 2.5}, {"1:2000", 5}, {"1:500", 1.25}, {"1:1000", 2.5}, {"2:1000", 1.25}};
  // The same two objects serve all the cases, so a height kept from an earlier scale would show.
  // 2:1000 equals 1:500 and gives 2.5 * 500 / 1000 = 1.25.
  for (const auto& [scale, digitHeight] : cases) {
    config.scale = scale;
    EXPECT_DOUBLE_EQ(config.GetDigitHeight(), digitHeight) << scale;
    copy.CopyFrom(config);
    EXPECT_DOUBLE_EQ(copy.GetDigitHeight(), digitHeight) << scale;
  }
}
