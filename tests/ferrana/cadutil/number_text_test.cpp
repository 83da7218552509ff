/*
 * Checks how numbers become text and how scales, paper formats and fields are read from it. The
 * tables concentrate on the places where rounding carries into the next unit and on input that is
 * out of range or malformed.
 */
#include "ferrana/cadutil/number_text.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "korvo/geometry/point.h"

namespace {

TEST(NumberText, RoundsAChainageBeforeItSplitsIt) {
  const struct {
    double stake;
    int decimals;
    const char* text;
  } cases[] = {
      {1005.25, 3, "1+5.250"},     {12345.6789, 3, "12+345.679"}, {1999.9996, 3, "2+0.000"},
      {999.5001, 0, "1+0"},        {-500, 3, "-0+500.000"},       {-1999.9999, 2, "-2+0.00"},
      {-0.0001, 3, "0+0.000"},     {1234.56, -4, "1+235"},        {0.5, 9999, "0+0.500000000000000"},
      {4e12, 1, "4000000000+0.0"},
  };
  for (const auto& [stake, decimals, text] : cases) EXPECT_EQ(FormatStake(stake, decimals), text);
}

TEST(NumberText, FixedDecimalsAreThoseOfTheCLibrary) {
  const double values[] = {0,      0.5,       1.5,      2.5,  -2.5,      0.125, 1234.5678, -1234.5678,
                           0.0005, 1e-7,      99.995,   1e21, -1e21,     4.35,  0.1 + 0.2, 5e-324,
                           1e308,  -HUGE_VAL, HUGE_VAL, NAN,  123456.25, 2.675, -7.0 / 3,  7.0 / 3};
  for (const double value : values)
    for (const int decimals : {0, 1, 2, 3, 4, 15}) {
      // The longest text, 1e308 with 15 decimals, takes 309 digits, a point and 15 more, which
      // fits.
      std::array<char, 400> expected{};
      std::snprintf(expected.data(), expected.size(), "%.*f", decimals, value);
      EXPECT_EQ(FormatFixed(value, decimals), expected.data()) << value << " " << decimals;
    }
}

TEST(NumberText, CarriesSecondsIntoMinutesAndDegrees) {
  const struct {
    double degrees;
    int decimals;
    const char* text;
  } cases[] = {
      {45, 1, "45°0′0.0″"},          {12.5125, 1, "12°30′45.0″"}, {29.99999, 1, "30°0′0.0″"},
      {29.99999, 2, "29°59′59.96″"}, {-0.5, 0, "-0°30′0″"},
  };
  for (const auto& [degrees, decimals, text] : cases) EXPECT_EQ(FormatAngleDms(degrees * kPi / 180, decimals), text);
}

TEST(NumberText, EveryScaleTextGivesAUsableFactor) {
  const struct {
    const char* scale;
    // The factor is 1000 times the first number over the second, so 2:10000 gives 0.2. A second
    // number from 0 up to 1 counts as 1; other unusable texts give 1, so that the inverse never
    // divides by zero.
    double factor;
  } cases[] = {{"1:1000", 1},   {"1:500", 2},  {"2:10000", 0.2}, {"1000", 1},  {":500", 1},   {"1:0", 1000},
               {"1:0.5", 1000}, {"0:1000", 1}, {"1:-500", 1},    {"x:500", 1}, {"1e308:1", 1}};
  for (const auto& [scale, factor] : cases) {
    EXPECT_DOUBLE_EQ(ScaleFactorFromString(scale), factor) << scale;
    EXPECT_DOUBLE_EQ(InverseScaleFactorFromString(scale), 1 / factor) << scale;
  }
}

TEST(NumberText, FindsThePaperFormatInAText) {
  EXPECT_EQ(GetPaperSize("横A2"), (PaperSize{420, 594, 10}));
  // The larger format wins, not the first in the text, and "A10" contains "A1".
  EXPECT_EQ(GetPaperSize("A4 or A10"), GetPaperSize("A1"));
  EXPECT_EQ(GetPaperSize("A6"), (PaperSize{105, 148, 5}));
  EXPECT_EQ(GetPaperSize("B4"), std::nullopt);
}

TEST(NumberText, SplitsFieldsAndTrimsTheStartOfTheLaterOnes) {
  using testing::ElementsAre;
  // Empty fields are kept, even after the last separator, and the first field keeps its leading
  // space.
  EXPECT_THAT(SplitFields(" a ,, \tb ,", ","), ElementsAre(" a ", "", "b ", ""));
  EXPECT_THAT(SplitFields("甲，乙", "，"), ElementsAre("甲", "乙"));
  EXPECT_THAT(SplitFields("a,b", ""), ElementsAre("a,b"));
  EXPECT_THAT(SplitFields("", ","), ElementsAre());
}

}  // namespace
