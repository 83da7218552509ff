/*
 * Checks how lists of elements are written as CSV text and read back, down to the wording of
 * refusals. Reading goes in two steps: ReadCsvLines splits a text into numbered lines of fields,
 * and ElementCsvFile matches them by type line and headings to the columns of an ElementTypeInfo,
 * giving either rows or a reason. FormatElementCsv and CsvField go the other way. Python's csv
 * module serves as an independent writer and reader, so the format is not judged by this code
 * alone. The tests share helpers but no state.
 */
#include "ferrana/elements/list/csv_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "korvo/desktop/text.h"
#include "tests/support/files.h"

namespace {

using testing::HasSubstr;

// A refusal becomes nullopt, which a table can write as {}. It stays distinct from ReportRows{}, a
// good file without elements.
std::optional<ReportRows> RowsOrNone(const ElementCsvFile& file, const ElementTypeInfo& type) {
  const auto rows = file.RowsFor(type);
  return rows ? std::optional(*rows) : std::nullopt;
}

// Success gives an empty text, so one table can hold accepted and refused lines.
std::string Why(const std::string& text, ElementKind kind) {
  const auto rows = ElementCsvFile(text).RowsFor(*GetElementTypeInfo(kind));
  return rows ? "" : rows.why();
}

std::string TypeLine(const std::string& keyword, const std::string& version = "1") {
  return "Type," + keyword + ",Ver," + version + ",DateTime,2024-03-05 09:07:02,Name,名,Note, \r\n";
}

TEST(ElementCsv, KeepsSeparatorsOutOfEveryField) {
  // std::tm counts months from 0 and years from 1900, so 2 and 124 mean March 2024.
  const std::tm time{.tm_sec = 2, .tm_min = 7, .tm_hour = 9, .tm_mday = 5, .tm_mon = 2, .tm_year = 124};
  // A comma becomes a full-width one and a line break a blank, so neither can split a field. The
  // quotes around 1,2 are data: each is doubled, and the field is enclosed in another pair.
  EXPECT_EQ(FormatElementCsv({"a,b", "c\nd", {"x,y", "z"}}, {{"", "\"1,2\""}}, time),
            "Type,c d,Ver,1,DateTime,2024-03-05 09:07:02,Name,a，b,Note, \r\nx，y,z\r\n,\"\"\"1，2\"\"\"\r\n");
}

TEST(ElementCsv, FindsItsRowsOrFails) {
  const std::string own = TypeLine("STAKEADD"), headings = "里程,里程标识,名称\n";
  const ReportRows one{{"5", "1", "甲"}};
  // The flag ofKind asks for a full type line with the exact keyword, so the unknown version is of
  // the kind and yet refused. Without such a line the headings decide. In an own file unknown
  // headings are taken by position, which is how 标识 and 桩名 still find their columns.
  const struct {
    const char* what;
    std::string text;
    bool ofKind;
    std::optional<ReportRows> rows;
  } cases[] = {
      {"blank lines", own + headings + "\r\n5, 1, 甲\r\n \n,,,\n", true, one},
      {"no rows", own + headings, true, ReportRows{}},
      {"lines ended by CR alone", own + "里程,里程标识,名称\r5,1,甲\r\r", true, one},
      {"short lines", own + headings + "5\n6,1,乙,,", true, ReportRows{{"5", "", ""}, {"6", "1", "乙"}}},
      {"a line longer than the headings", own + headings + "5,1,甲\n6,1,乙,多", true, {}},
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
    EXPECT_EQ(RowsOrNone(file, type), rows) << what;
  }
}

TEST(ElementCsv, FillsColumnsOfOneTitleInTheirOrder) {
  // The kind has two columns titled 里程标识, the third and the fifth, which take 1 and 2 in turn. The
  // 3 finds no column left and is dropped, and columns without a heading stay empty.
  const ElementCsvFile file("里程标识,终点里程,里程标识,里程标识\n1,90,2,3");
  EXPECT_EQ(RowsOrNone(file, *GetElementTypeInfo(ElementKind::TurnBackLine)),
            (ReportRows{{"", "", "1", "90", "2", "", "", "", "", ""}}));
}

// The file is written by Python's csv module, as a spreadsheet program saves one.
TEST(ElementCsv, ReadsTheFieldsThatASpreadsheetQuoted) {
  const auto written = RunPython(R"(
import csv, sys
rows = [['Type', 'PLATFORM', 'Ver', '1', 'DateTime', '2024-03-05 09:07:02', 'Name', '车站', 'Note', ' '],
        ['中心里程', '里程段标识', '车站名称', '站台形式', '车站长度', '左站台宽度', '右站台宽度', '', '', ''],
        ['1200.0000', '0', '书院,站', '岛式', '140.0000', '12.0000', '12.0000', '', '', ''],
        ['1900.0000', '0', '他说"到了"', '侧式', '120.0000', '10.0000', '11.0000', '', '', ''],
        ['2600.0000', '0', '两\n行', '侧式', '130.0000', '10.0000', '11.0000', '', '', ''],
        ['3300.0000', '0', '"整个"', '侧式', '150.0000', '10.0000', '11.0000', '', '', '']]
csv.writer(sys.stdout, quoting=csv.QUOTE_MINIMAL).writerows(rows)
)");
  ASSERT_EQ(written.status, 0) << written.err;
  // These make sure that Python did quote the fields; otherwise the test would pass without trying
  // the quoted form.
  ASSERT_THAT(written.out, HasSubstr("\"书院,站\""));
  ASSERT_THAT(written.out, HasSubstr("\"他说\"\"到了\"\"\""));

  const ElementCsvFile file(written.out);
  // The empty fields at the end of each line are dropped, and a line break inside quotes comes
  // back as a blank.
  const ReportRows rows{{"1200.0000", "0", "书院,站", "岛式", "140.0000", "12.0000", "12.0000"},
                        {"1900.0000", "0", "他说\"到了\"", "侧式", "120.0000", "10.0000", "11.0000"},
                        {"2600.0000", "0", "两 行", "侧式", "130.0000", "10.0000", "11.0000"},
                        {"3300.0000", "0", "\"整个\"", "侧式", "150.0000", "10.0000", "11.0000"}};
  EXPECT_EQ(RowsOrNone(file, *GetElementTypeInfo(ElementKind::Platform)), rows);
}

// Our own files never quoted, so a quote in them was a character like any other.
TEST(ElementCsv, ReadsAQuoteThatDoesNotCloseAFieldAsItStands) {
  const auto lines = ReadCsvLines("\"书院\"站,\"a\"\"b\r\n 12\" 3,\"未完,x\n");
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"\"书院\"站", "\"a\"\"b"}));
  EXPECT_EQ(lines[1].fields, (std::vector<std::string>{" 12\" 3", "\"未完", "x"}));
  EXPECT_EQ(lines[1].number, 2);
}

// A long file is read in stretches; lines that cross a stretch's end, blank lines and every kind of line end must come
// out as they would from one reading, numbered as in the file.
TEST(ElementCsv, ReadsALongFileLineByLineWithTheNumbersOfItsLines) {
  constexpr const char* kEnds[] = {"\r\n", "\n", "\r"};
  std::string text;
  std::vector<std::pair<std::size_t, std::string>> expected;  // number, name
  for (std::size_t number = 1; number <= 30000; ++number) {
    // Each 97th line has nothing but separators and blanks. It must yield no entry but still count
    // in the numbering.
    if (number % 97 == 0) {
      text += " ,\t,";
    } else {
      // Up to twelve extra letters vary the line lengths, so that the ends of stretches fall at
      // different places within a line.
      const std::string name = std::string(number % 13, 'x') + std::to_string(number);
      text += std::to_string(number) + ", " + name;
      expected.emplace_back(number, name);
    }
    text += kEnds[number % 3];
  }
  const auto lines = ReadCsvLines(text);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& [number, name] = expected[i];
    EXPECT_EQ(lines[i].number, number);
    EXPECT_EQ(lines[i].fields, (std::vector<std::string>{std::to_string(number), name})) << "line " << number;
  }
}

TEST(ElementCsv, RefusesALineThatDoesNotFitTheHeadingsByItsNumber) {
  // The blank line counts too, which makes the bad one number 5. An unquoted comma in its station
  // name gives it eight fields.
  const std::string text = TypeLine("PLATFORM") +
                           "中心里程,里程段标识,车站名称,站台形式,车站长度,左站台宽度,右站台宽度\r\n"
                           "1200,0,甲站,岛式,140,12,12\r\n\r\n"
                           "1900,0,书院,站,侧式,140,12,12\r\n";
  EXPECT_EQ(Why(text, ElementKind::Platform), "第5行有8个字段，多于标题行的7列。");
}

// The station editor takes 0 to 9999 for these, and so does the import.
TEST(ElementCsv, RefusesANumberThatTheEditorOfItsFieldRefuses) {
  const std::string head = TypeLine("PLATFORM") +
                           "中心里程,里程段标识,车站名称,站台形式,车站长度,左站台宽度,右站台宽度\r\n"
                           "1200,0,甲站,岛式,140,12,12\r\n";
  // The head fills three lines, so each line tried is the fourth. 9999 and 0 are still accepted,
  // and inf is refused as not finite before the range is considered.
  const struct {
    std::string line, why;
  } cases[] = {
      {"1900,0,乙站,岛式,1e308,12,12", "第4行“车站长度”列的“1e308”不在 0 到 9999 之间。"},
      {"1900,0,乙站,岛式,-140,12,12", "第4行“车站长度”列的“-140”不在 0 到 9999 之间。"},
      {"1900,0,乙站,岛式,140,1e308,12", "第4行“左站台宽度”列的“1e308”不在 0 到 9999 之间。"},
      {"1900,0,乙站,岛式,140,12,-1e308", "第4行“右站台宽度”列的“-1e308”不在 0 到 9999 之间。"},
      {"1900,0,乙站,岛式,9999.01,12,12", "第4行“车站长度”列的“9999.01”不在 0 到 9999 之间。"},
      {"1900,0,乙站,岛式,140,12,inf", "第4行“右站台宽度”列的“inf”不是有限的数。"},
      {"1900,3e9,乙站,岛式,140,12,12", "第4行“里程段标识”列的“3e9”不在 -2147483648 到 2147483647 之间。"},
      {"1900,0,乙站,岛式,9999,0,12", ""},
  };
  for (const auto& [line, why] : cases) EXPECT_EQ(Why(head + line, ElementKind::Platform), why) << line;
}

// What a spreadsheet would calculate is shown there as a text, behind an apostrophe; numbers stay numbers.
TEST(ElementCsv, WritesFormulasAsTextsAndReadsThemBackUnchanged) {
  // A text that begins with =, +, - or @, even after a blank, gets an apostrophe unless it is a
  // finite number. A text that already reads '=1 gets a second one, so that taking one away on
  // reading restores it, while '文字 needs none.
  const struct {
    std::string text, field;
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+1+1", "'+1+1"},
      {"-站", "'-站"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {" =1", "' =1"},
      {"'=1", "''=1"},
      {"'文字", "'文字"},
      {"-140.0000", "-140.0000"},
      {"+5", "+5"},
      {"-1e5", "-1e5"},
      {"-inf", "'-inf"},
      {"=\"a\"", "'=\"a\""},
      {"\"=a", "\"\"\"=a\""},
  };
  for (const auto& [text, field] : cases) {
    EXPECT_EQ(CsvField(text), field) << text;
    // The x in front keeps the line from being blank and makes the tried field the last one.
    const auto lines = ReadCsvLines("x," + CsvField(text) + "\r\n");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].fields.back(), text);
  }

  // A spreadsheet's own reader sees the apostrophe, which is what keeps it from calculating.
  const std::tm time{.tm_mday = 1};
  const std::string text = FormatElementCsv({"名", "CONTACT", {"里程", "里程标识", "名称"}},
                                            {{"-5.0000", "0", "=cmd|' /C calc'!A0"}, {"1.0000", "-1", "@x"}}, time);
  const ScratchFolder folder;
  WriteWholeFile(folder / "t.csv", text);
  // The slice skips the type line and the headings, and newline='' hands the line ends to the csv
  // module untouched.
  const auto read = RunPython(
      "import csv, sys\nfor row in list(csv.reader(open(sys.argv[1], newline='')))[2:]: print(row[0], row[2])",
      {(folder / "t.csv").string()});
  EXPECT_EQ(read.out, "-5.0000 '=cmd|' /C calc'!A0\n1.0000 '@x\n") << read.err;
  const ReportRows rows{{"-5.0000", "0", "=cmd|' /C calc'!A0"}, {"1.0000", "-1", "@x"}};
  EXPECT_EQ(RowsOrNone(ElementCsvFile(text), *GetElementTypeInfo(ElementKind::Contact)), rows);
}

}  // namespace
