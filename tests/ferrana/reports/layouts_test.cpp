// The shipped templates, filled and read back with openpyxl.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ferrana/reports/workbook/templates.h"
#include "tests/support/files.h"
#include "tests/support/workbooks.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Labelled repeats title, page label and footer on each page. Plain has no page label and prints
// the footer on the first page only. Bare merges the same cells as Labelled on later pages but
// leaves them blank. Pairs gives each record two merged rows under a header of two rows.
enum class Layout { Labelled, Plain, Bare, Pairs };

struct Report {
  const ReportTemplate* form;
  Layout layout;
  std::vector<int> widths;  // by sheet
  // Columns whose values belong between two neighbouring records. They hold one value less than
  // the others and start one row lower.
  std::string shortColumns;
  // Each text serves both as the heading written to the sheet and as the list of columns that it
  // covers.
  std::vector<std::string> groups;  // their letters
};

// GoogleTest finds this overload through the argument's namespace, so a failure names the template
// file instead of dumping the struct's bytes.
void PrintTo(const Report& report, std::ostream* out) { *out << report.form->file; }

// A column is a single letter, which limits a sheet to 26 columns.
std::string Cell(char column, int row) { return fmt::format("{}{}", column, row); }
std::string Merge(char left, int top, char right, int bottom) { return Cell(left, top) + ":" + Cell(right, bottom); }

// What a reader should find on one sheet, worked out page by page.
struct Expectation {
  // Held by reference, so the Report has to outlive the expectation, as a test parameter does.
  const Report& report;
  int width, records, perPage;
  std::string name;

  char Last() const { return static_cast<char>('A' + width - 1); }
  bool IsShort(char column) const { return report.shortColumns.find(column) != std::string::npos; }
  // Rounds up, so 28 records at 27 per page need two pages. No records give 0, which Sheet raises
  // to 1.
  int Pages() const { return (records + perPage - 1) / perPage; }
  static std::string Title(char column) { return fmt::format("title {}", column); }
  static std::string Value(char column, int record) { return fmt::format("{}.{}0", column, record); }

  ReportTable Table() const {
    ReportTable table{.title = name, .groupHeaders = report.groups};
    for (char column = 'A'; column <= Last(); ++column) {
      table.columnTitles.push_back(Title(column));
      table.columns.emplace_back();
      // For a short column of an empty table the bound is -1, and the loop does not run.
      for (int i = 0; i < records - IsShort(column); ++i) table.columns.back().push_back(Value(column, i));
    }
    return table;
  }

  int Top(int page) const {
    // Later pages repeat one record and are two rows longer than the first, hence the -1. At 3 per
    // page the pages start in rows 1, 14 and 29.
    if (report.layout == Layout::Pairs) return page == 0 ? 1 : page * (2 * perPage + 9) - 1;
    // Besides its records a page has the title, the label, the column titles, the footer and two
    // empty rows. Plain does without the label.
    return 1 + page * (perPage + (report.layout == Layout::Plain ? 5 : 6));
  }

  // Each gives the row of the footer.
  int AddRows(int page, SheetAsRead& sheet) const {
    const int header = Top(page) + (report.layout == Layout::Plain ? 1 : 2);
    for (char column = 'A'; column <= Last(); ++column) {
      sheet.texts[Cell(column, header)] = Title(column);
      // The box covers the column titles and the full number of rows, even those that the last
      // page leaves empty.
      for (int i = 0; i <= perPage; ++i) sheet.boxed.insert(Cell(column, header + i));
      for (int i = 0; i < perPage && page * perPage + i < records; ++i)
        sheet.texts[Cell(column, header + 1 + i)] = Value(column, page * perPage + i);
    }
    return header + perPage + 1;
  }

  int AddPairs(int page, SheetAsRead& sheet) const {
    // A later page begins with the last record of the page before. At 3 per page the first page
    // holds records 0 to 2, and the second starts at 1 × 3 - 1 = 2 and has room for 6 - 2 = 4.
    const int header = Top(page) + 2, first = std::max(page * perPage - 1, 0), count = (page + 1) * perPage - first;
    for (char column = 'A'; column <= Last(); ++column) {
      const auto spans = [column](const std::string& group) { return group.find(column) != group.npos; };
      const bool grouped = std::ranges::any_of(report.groups, spans);
      // The title of a grouped column moves to the lower header row, below the group's heading. An
      // ungrouped one spans both rows.
      sheet.texts[Cell(column, header + grouped)] = Title(column);
      if (!grouped) sheet.merges.insert(Merge(column, header, column, header + 1));
      for (int i = 0; i < 2 * count + 2; ++i) sheet.boxed.insert(Cell(column, header + i));
      // On the first page record 0 fills rows 5 and 6, while the first value of a short column
      // fills rows 6 and 7, between records 0 and 1. Cells are merged for the whole page, but text
      // ends with the records.
      for (int i = 0, lag = IsShort(column); i < count - lag; ++i) {
        const int row = header + 2 + 2 * i + lag;
        sheet.merges.insert(Merge(column, row, column, row + 1));
        if (first + i < records - lag) sheet.texts[Cell(column, row)] = Value(column, first + i);
      }
    }
    for (const std::string& group : report.groups) {
      sheet.texts[Cell(group.front(), header)] = group;
      sheet.merges.insert(Merge(group.front(), header, group.back(), header));
    }
    return header + 2 + 2 * count;
  }

  // A table without records leaves one page, of which only the template's column titles are not known.
  SheetAsRead Sheet(const std::string& footerText) const {
    SheetAsRead sheet;
    for (int page = 0; page < std::max(Pages(), 1); ++page) {
      const auto addLine = [&](int row, const std::string& text) {
        sheet.merges.insert(Merge('A', row, Last(), row));
        if (page == 0 || report.layout != Layout::Bare) sheet.texts[Cell('A', row)] = text;
      };
      // The body goes in first because its length decides the row of the footer.
      const int footer = report.layout == Layout::Pairs ? AddPairs(page, sheet) : AddRows(page, sheet);
      const bool plain = report.layout == Layout::Plain;
      addLine(Top(page), name);
      if (!plain) addLine(Top(page) + 1, fmt::format("第{}页  共{}页", page + 1, std::max(Pages(), 1)));
      if (!plain || page == 0) addLine(footer, footerText);
      // The first page starts the sheet and needs no page break.
      if (page > 0) sheet.pageStarts.push_back(Top(page));
    }
    return sheet;
  }

  // Takes its own copy, because the texts of an empty table are changed before the comparison.
  void Check(SheetAsRead read) const {
    SCOPED_TRACE(fmt::format("{} records, {} per page, sheet {}", records, perPage, read.name));
    const std::string gap(20, ' ');
    const SheetAsRead expected = Sheet("编制：" + gap + "复核：" + gap + "审核：" + gap + "日期：");
    // The template's own column titles stay in an empty table. They are replaced by the expected
    // ones, so that the remaining cells can still be compared exactly.
    for (auto& [address, text] : read.texts)
      if (records == 0 &&
          (expected[address].starts_with("title") || std::ranges::count(report.groups, expected[address])))
        text = expected[address];
    EXPECT_EQ(read.name, name);
    EXPECT_THAT(read.texts, testing::ContainerEq(expected.texts));
    EXPECT_THAT(read.merges, testing::ContainerEq(expected.merges));
    EXPECT_THAT(read.boxed, testing::ContainerEq(expected.boxed));
    EXPECT_EQ(read.pageStarts, expected.pageStarts);
    // The title row of a later page must have the height of row 1.
    for (const int top : expected.pageStarts) EXPECT_EQ(read.heights[top], read.heights.at(1));
  }
};

class Templates : public testing::TestWithParam<Report> {};

TEST_P(Templates, HoldNoOneAndSeveralPages) {
  const Report& report = GetParam();
  const ScratchFolder folder;
  std::vector<std::filesystem::path> files;
  std::vector<Expectation> expectations;
  // Pages shorter than the templates' samples, as long as some of them, and longer than all.
  const std::pair<int, int> sizes[] = {{0, 27}, {27, 27}, {28, 27}, {1, 1}, {3, 1}, {5, 2}, {7, 3}, {9, 4}, {18, 17}};
  for (const auto& [records, perPage] : sizes) {
    std::vector<ReportTable> tables;
    for (const int width : report.widths) {
      // A report with several sheets gets the names 表0, 表1 and so on, which Check compares to
      // catch sheets in the wrong order.
      expectations.push_back({report, width, records, perPage, fmt::format("表{}", tables.size())});
      tables.push_back(expectations.back().Table());
    }
    files.push_back(folder / fmt::format("{}.xlsx", files.size()));
    ASSERT_TRUE(WriteReport(*report.form, ProjectFile("res/ferrana/excel"), tables, perPage, files.back()));
  }
  // The sheets come back in the order in which the workbooks were written, so the index alone
  // pairs them with their expectations.
  const std::vector<SheetAsRead> sheets = ReadSheets(files);
  ASSERT_EQ(sheets.size(), expectations.size());
  for (size_t i = 0; i < sheets.size(); ++i) expectations[i].Check(sheets[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Templates,
    testing::Values(Report{&kLineSpaceTemplate, Layout::Labelled, {7}}, Report{&kStakePosTemplate, Layout::Plain, {4}},
                    Report{&kCurveDataTemplate, Layout::Pairs, {22}, "DTUV", {"BC", "EF", "HI", "KL"}},
                    Report{&kPlatformTemplate, Layout::Pairs, {13}, "DEHI", {"DEFG", "HIJK"}},
                    Report{&kCurveSlopeTemplate, Layout::Labelled, {4, 6, 4}},
                    Report{&kSlopeValueTemplate, Layout::Pairs, {11}, "HI"},
                    Report{&kStakeElevTemplate, Layout::Bare, {4}},
                    Report{&kSpecialPtElevTemplate, Layout::Plain, {3}}));

TEST(RestyledTemplate, GivesTheReportItsStyle) {
  const ScratchFolder folder;
  // The script gives row 4 a height of 50 and B4 no border, sets the page numbers inside a longer
  // text, and puts a cover in front of the sheet that stays active.
  const auto restyled = RunPython(R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1]); sheet = book.active
sheet.row_dimensions[4].height = 50; sheet['B4'].border = openpyxl.styles.Border()
sheet['A2'] = '某地铁 第1页/共1页'; sheet['A9'] = '附注'; sheet['C5'] = 'sample'
book.create_sheet('封面', 0); book.active = 1
book.save(sys.argv[2]))",
                                  {ProjectFile("res/ferrana/excel/xjj.xlsx"), folder / "xjj.xlsx"});
  ASSERT_EQ(restyled.status, 0) << restyled.err;
  // The third column has no title and must be left out, while the second has a single value for
  // four records. Excel allows no slash in a sheet name, so the name takes an underscore and the
  // title keeps the slash.
  const ReportTable table{"A/B 线", {"里程", "X"}, {{"1", "2", "3", "4"}, {"x"}, {"beyond the titles"}}};
  ASSERT_TRUE(WriteReport(kLineSpaceTemplate, folder.path(), {&table, 1}, 3, folder / "out.xlsx"));

  // The cover keeps its place in front, which puts the report at index 1.
  const SheetAsRead sheet = ReadSheets({folder / "out.xlsx"}).at(1);
  EXPECT_EQ(sheet.name, "A_B 线");
  EXPECT_EQ(sheet["A1"], "A/B 线");
  // With three records to a page the second page starts in row 10, so its label is in row 11.
  EXPECT_EQ(sheet["A11"], "某地铁 第2页/共2页");
  EXPECT_EQ(sheet["A9"], "附注");
  EXPECT_EQ(sheet["C4"] + sheet["C5"], "");
  // Four records leave rows 14 and 15 of the second page empty, yet row 15 still takes its height
  // and borders from the template's row 4.
  EXPECT_EQ(sheet.heights.at(15), 50);
  EXPECT_THAT(sheet.boxed, Contains("A15"));
  EXPECT_THAT(sheet.boxed, Not(Contains("B15")));
}

TEST(RestyledTemplate, OfTwoRowsMayNumberItsSampleAsTheSecondPage) {
  const ScratchFolder folder;
  const auto restyled = RunPython(R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1]); book.active['A2'] = '第2页（续第1页） 共1页'; book.save(sys.argv[2]))",
                                  {ProjectFile("res/ferrana/excel/pd.xlsx"), folder / "pd.xlsx"});
  ASSERT_EQ(restyled.status, 0) << restyled.err;
  const ReportTable table{"坡度表", {"序号"}, {{"1", "2", "3"}}};
  ASSERT_TRUE(WriteReport(kSlopeValueTemplate, folder.path(), {&table, 1}, 2, folder / "out.xlsx"));

  const SheetAsRead sheet = ReadSheets({folder / "out.xlsx"}).front();
  // Both figures between 第 and 页 become the number of the current page, whichever number the
  // sample had, and the one after 共 becomes the total.
  EXPECT_EQ(sheet["A2"], "第1页（续第1页） 共2页");
  // Two records to a page put the second page in row 2 × 2 + 9 - 1 = 12 and its label one row
  // below.
  EXPECT_EQ(sheet["A13"], "第2页（续第2页） 共2页");
}

TEST(RestyledTemplate, ThatLacksASheetIsRefused) {
  const ScratchFolder folder;
  // A workbook made for another report takes the name of the curve and slope template, which has
  // to supply three sheets.
  std::filesystem::copy(ProjectFile("res/ferrana/excel/pd.xlsx"), folder / "qxpd.xlsx");
  const std::vector<ReportTable> tables(3);
  EXPECT_THAT(WriteReport(kCurveSlopeTemplate, folder.path(), tables, 27, folder / "out.xlsx").why(),
              HasSubstr("缺少工作表"));
  // The refusal comes without leaving an output file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "out.xlsx"));
}

}  // namespace
