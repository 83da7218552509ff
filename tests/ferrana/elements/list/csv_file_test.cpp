#include "ferrana/elements/list/csv_file.h"

#include <gtest/gtest.h>

namespace {

std::string TypeLine(const std::string& keyword, const std::string& version = "1") {
  return "Type," + keyword + ",Ver," + version + ",DateTime,2024-03-05 09:07:02,Name,名,Note, \r\n";
}

TEST(ElementCsv, KeepsSeparatorsOutOfEveryField) {
  const std::tm time{.tm_sec = 2, .tm_min = 7, .tm_hour = 9, .tm_mday = 5, .tm_mon = 2, .tm_year = 124};
  EXPECT_EQ(FormatElementCsv({"a,b", "c\nd", {"x,y", "z"}}, {{"", "\"1,2\""}}, time),
            "Type,c d,Ver,1,DateTime,2024-03-05 09:07:02,Name,a，b,Note, \r\nx，y,z\r\n,\"1，2\"\r\n");
}

TEST(ElementCsv, FindsItsRowsOrFails) {
  const std::string own = TypeLine("STAKEADD"), headings = "里程,里程标识,名称\n";
  const ReportRows one{{"5", "1", "甲"}};
  const struct {
    const char* what;
    std::string text;
    bool ofKind;
    std::optional<ReportRows> rows;
  } cases[] = {
      {"blank lines", own + headings + "\r\n5, 1, 甲\r\n \n,,,\n", true, one},
      {"no rows", own + headings, true, ReportRows{}},
      {"lines ended by CR alone", own + "里程,里程标识,名称\r5,1,甲\r\r", true, one},
      {"short and long lines", own + headings + "5\n6,1,乙,多", true, ReportRows{{"5", "", ""}, {"6", "1", "乙"}}},
      {"own file by position", own + "里程,标识,桩名\n5,1,甲", true, one},
      {"own file with coordinates", own + "里程,里程标识,x,y,名称\n5,1,20,10,甲", true, one},
      {"no type line", "名称,其他,里程\n甲,?,5", false, ReportRows{{"5", "", "甲"}}},
      {"foreign type line", TypeLine("CONTACT") + headings + "5,1,甲", false, one},
      {"keyword in lower case", TypeLine("stakeadd") + headings + "5,1,甲", false, one},
      {"short type line", "Type,STAKEADD,Ver,1\n" + headings + "5,1,甲", false, one},
      {"a name like a number", own + headings + "5,1,nan", true, ReportRows{{"5", "1", "nan"}}},
      {"unknown version", TypeLine("STAKEADD", "2") + headings + "5,1,甲", true, {}},
      {"headings lost", own + "5,1,甲\n6,1,乙", true, {}},
      {"no heading matches", "a,b\n1,2", false, {}},
      {"empty", "", false, {}},
      {"not a number", own + headings + "5,1,甲\nNaN,1,乙", true, {}},
      {"infinite", own + headings + " +inf,1,甲", true, {}},
      {"overflow", own + headings + "-1e999,1,甲", true, {}},
      {"whole number too large", own + headings + "5,3e9,甲", true, {}},
  };
  const ElementTypeInfo& type = *GetElementTypeInfo(ElementKind::StakeAddition);
  for (const auto& [what, text, ofKind, rows] : cases) {
    const ElementCsvFile file(text);
    EXPECT_EQ(file.IsOfKind(type), ofKind) << what;
    EXPECT_EQ(file.RowsFor(type), rows) << what;
  }
}

TEST(ElementCsv, FillsColumnsOfOneTitleInTheirOrder) {
  const ElementCsvFile file("里程标识,终点里程,里程标识,里程标识\n1,90,2,3");
  EXPECT_EQ(file.RowsFor(*GetElementTypeInfo(ElementKind::TurnBackLine)),
            (ReportRows{{"", "", "1", "90", "2", "", "", "", "", ""}}));
}

}  // namespace
