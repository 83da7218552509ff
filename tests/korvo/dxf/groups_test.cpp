/*
 * Checks how GroupWriter lays out the code and value lines of DXF groups, and that GroupScanner
 * and parseReal get the same numbers back. One test compares the bytes themselves; the other
 * writes all its numbers into one writer and scans them in the same order. Handles are compared as
 * hexadecimal text.
 */
#include "korvo/dxf/groups.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using namespace dxf;

// A minus sign counts as a place, so -1 gets one space, and longer codes are not cut.
TEST(GroupWriter, WritesCodesAtTheRightOfThreePlaces) {
  const struct {
    int code;
    std::string_view line;
  } cases[] = {{0, "  0\n"},
               {8, "  8\n"},
               {10, " 10\n"},
               {100, "100\n"},
               {999, "999\n"},
               {1000, "1000\n"},
               {1071, "1071\n"},
               {1072, "1072\n"},
               {-1, " -1\n"},
               {-10, "-10\n"},
               {-100, "-100\n"},
               {123456, "123456\n"},
               {std::numeric_limits<int>::min(), "-2147483648\n"}};
  for (const auto& [code, line] : cases) {
    GroupWriter groups;
    groups.raw(code, "value");
    EXPECT_EQ(groups.bytes(), std::string(line) + "value\n") << code;
  }
}

// Each number that a reader accepts reads back to the last bit, and one that is not finite becomes 0.
TEST(GroupWriter, WritesNumbersThatReadBackTheSame) {
  // 0.1 + 0.2 needs 17 digits, and 5e-324 is the smallest double above 0.
  const double numbers[] = {0,       1.5,    -0.25, 0.1 + 0.2, 4.0e7 + 1.0 / 3, 9.87654321e98,
                            -1e-300, 5e-324, 1e16,  1e15,      123456.789};
  GroupWriter groups;
  for (const double number : numbers) groups.real(10, number);
  groups.real(20, std::numeric_limits<double>::quiet_NaN());
  groups.real(30, -std::numeric_limits<double>::infinity());

  GroupScanner scanner(groups.bytes());
  for (const double number : numbers) {
    const auto group = scanner.next();
    ASSERT_TRUE(group);
    EXPECT_EQ(parseReal(group->value), number) << group->value;
  }
  for (const int code : {20, 30}) EXPECT_EQ(scanner.next()->value, "0") << code;
  EXPECT_EQ(handleText(0x2F0A), "2F0A");
  EXPECT_EQ(handleText(std::numeric_limits<Handle>::max()), "FFFFFFFFFFFFFFFF");
}

}  // namespace
