/*
 * Lays one report table out on a worksheet, working on the template's sample page in place. The
 * three entry points at the end follow one order: write the title, bring the sample page to its
 * final length, copy it, then paste, clear and write page after page. The copy has to precede the
 * first page's texts, because page labels are made by replacing sample phrases that the first
 * label overwrites. Sheet rows and columns count from 1, pages and records from 0. The helpers
 * take a page's top, header or first record row, so the same code serves the first page and the
 * later ones.
 */
#include "ferrana/reports/workbook/layouts.h"

#include <fmt/printf.h>

#include <algorithm>

#include "korvo/desktop/text.h"

namespace {

constexpr int kTitleRow = 1, kLabelRow = 2;
constexpr int kRowsBetweenPages = 2;

int Count(const auto& list) { return static_cast<int>(list.size()); }

// Rounds up: 25 records at 10 per page give (25 + 9) / 10 = 3 pages. Without records the result is
// 0, so the page loops don't run and the sheet keeps its title and the resized sample page.
int PageCount(const ReportTable& table, int rowsPerPage) {
  return table.columns.empty() ? 0 : (Count(table.columns.front()) + rowsPerPage - 1) / rowsPerPage;
}

int Width(const ReportTable& table) { return Count(table.columnTitles); }

// Columns count from 1 and records from 0.
int TextCount(const ReportTable& table, int column) {
  return column <= Count(table.columns) ? Count(table.columns[column - 1]) : 0;
}

// The longest column is never short. A titled column without a list counts as 0 texts, so it is
// short as soon as another column has a text.
bool IsShortColumn(const ReportTable& table, int column) {
  return std::ranges::any_of(table.columns, [&](const auto& other) { return Count(other) > TextCount(table, column); });
}

// Up to `count` texts of a column, from a record on, into every `step`th row.
void WriteColumn(KdSheet& sheet, const ReportTable& table, int column, int record, int count, int row, int step) {
  // The bound is negative when the column ends before `record`, and then nothing is written.
  for (int i = 0; i < std::min(count, TextCount(table, column) - record); ++i)
    sheet.setText(row + i * step, column, table.columns[column - 1][record + i]);
}

// A two-row template may label its sample page as the second, since later pages are made from it.
enum class LabelledPages { First, FirstAndSecond };

void WritePageLabel(KdSheet& sheet, int top, int page, int pages, LabelledPages labelled = LabelledPages::First) {
  // Page 2 of 5, counted from 0, turns a sample "第2页 共1页" into "第3页 共5页" with FirstAndSecond. The
  // leading 第 keeps a number like 12 from being taken for the sample's 2.
  const std::string blank = sheet.text(top + kLabelRow - kTitleRow, 1), number = fmt::sprintf("第%i页", page + 1);
  std::string numbered = kdutReplaceAll(blank, "第1页", number);
  if (labelled == LabelledPages::FirstAndSecond) numbered = kdutReplaceAll(numbered, "第2页", number);
  const std::string label = kdutReplaceAll(numbered, "共1页", fmt::sprintf("共%i页", pages));
  if (label != blank) sheet.setText(top + kLabelRow - kTitleRow, 1, label);
}

void AddPage(KdSheet& sheet, const KdSheet::Block& blankPage, int top) {
  sheet.pasteRows(blankPage, top);
  sheet.startPageAt(top);
}

void FillRows(KdSheet& sheet, const KdSheet::Block& pattern, int first, int last) {
  for (int row = first; row <= last; ++row) sheet.pasteRows(pattern, row);
}

// One row per record: moves the footer to follow the records, which all take the look of the first. Gives its row.
int StretchPage(KdSheet& sheet, const SheetPlan& plan, int headerRow, int rowsPerPage) {
  const int firstRecord = headerRow + 1, footer = firstRecord + rowsPerPage;
  // Copied before the footer is pasted, which overwrites this row when the page grows by exactly
  // one record.
  const KdSheet::Block spare = sheet.copyRows(plan.footerRow + 1, plan.footerRow + 1);
  sheet.pasteRows(sheet.copyRows(plan.footerRow, plan.footerRow), footer);
  // Runs only when the page shrinks: with the old footer in row 30 and the new one in row 14, rows
  // 15 to 30 become spare rows, the old footer among them. When the page grows, the next step
  // turns the old footer into a record row.
  FillRows(sheet, spare, footer + 1, plan.footerRow);
  FillRows(sheet, sheet.copyRows(firstRecord, firstRecord), firstRecord + 1, footer - 1);
  sheet.clearRows(firstRecord + 1, footer - 1);
  if (!plan.keepsRowsBelowPage) sheet.deleteRows(footer + 1);
  return footer;
}

void WriteRecords(KdSheet& sheet, const ReportTable& table, int headerRow, int page, int rowsPerPage) {
  // Takes in the header row and all record rows, so a last page with few records shows no sample
  // texts below them.
  sheet.clear({headerRow, 1, headerRow + rowsPerPage, Width(table)});
  for (int column = 1; column <= Width(table); ++column) {
    sheet.setText(headerRow, column, table.columnTitles[column - 1]);
    WriteColumn(sheet, table, column, page * rowsPerPage, rowsPerPage, headerRow + 1, 1);
  }
}

// Two rows per record: repeats the last pair above the footer, and carries the straddling cells on across it.
void InsertExcelRow(KdSheet& sheet, const std::vector<int>& straddling, int footer) {
  // With the footer in row 13, rows 11 and 12 are repeated as 13 and 14, and the footer moves to
  // 15. The straddling format of rows 10 and 11 then goes to rows 12 and 13, across the seam. This
  // needs at least two record pairs above the footer.
  sheet.insertRows(sheet.copyRows(footer - 2, footer - 1), footer);
  for (const int column : straddling) sheet.pasteFormats({footer - 3, column, footer - 2}, footer - 1);
}

// An empty table has no short columns, but its template still shows where they are.
std::vector<int> StraddlingColumns(const KdSheet& sheet, const ReportTable& table, int footer) {
  std::vector<int> columns;
  for (int column = 1; column <= Width(table); ++column)
    if (IsShortColumn(table, column) || sheet.mergeAt(footer - 3, column).lastRow == footer - 2)
      columns.push_back(column);
  return columns;
}

// Group i of the plan takes header i of the table. With a text for the group of columns 4 to 7,
// that text goes into column 4 of the upper row and the four titles into the lower row. Columns
// outside a shown group, or under an empty group header, have their titles in the upper row.
void WriteTwoHeaderRows(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int headerRow) {
  std::vector<ColumnGroup> shown;
  for (int i = 0; i < std::min(Count(plan.groups), Count(table.groupHeaders)); ++i) {
    if (table.groupHeaders[i].empty()) continue;
    sheet.setText(headerRow, plan.groups[i].first, table.groupHeaders[i]);
    shown.push_back(plan.groups[i]);
  }
  for (int column = 1; column <= Width(table); ++column) {
    const auto spans = [column](const ColumnGroup& group) { return group.first <= column && column <= group.last; };
    sheet.setText(std::ranges::any_of(shown, spans) ? headerRow + 1 : headerRow, column,
                  table.columnTitles[column - 1]);
  }
}

// The text that follows a page's last record in a short column is left to the next page.
void WriteRecordPairs(KdSheet& sheet, const ReportTable& table, int row, int record, int count) {
  for (int column = 1; column <= Width(table); ++column) {
    // A short column starts one row lower, so its text covers the second row of one record and the
    // first row of the next. Ten records therefore take nine such texts.
    const int lag = IsShortColumn(table, column) ? 1 : 0;
    WriteColumn(sheet, table, column, record, count - lag, row + lag, 2);
  }
}

}  // namespace

void FillPagedSheetBlock(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int rowsPerPage) {
  constexpr int kHeaderRow = 3;
  sheet.setText(kTitleRow, 1, table.title);
  const int footer = StretchPage(sheet, plan, kHeaderRow, rowsPerPage), pages = PageCount(table, rowsPerPage);
  // Taken with the title in place, so later pages repeat it.
  const KdSheet::Block blankPage = sheet.copyRows(kTitleRow, footer);

  for (int page = 0; page < pages; ++page) {
    const int above = page * (footer + kRowsBetweenPages);
    if (page > 0) AddPage(sheet, blankPage, above + kTitleRow);
    // Cleared before the label is written: the label row then has no sample phrase to replace and
    // stays empty.
    if (page > 0 && plan.bareLaterPages) sheet.clearRows(above + kTitleRow, above + footer);
    WritePageLabel(sheet, above + kTitleRow, page, pages);
    WriteRecords(sheet, table, above + kHeaderRow, page, rowsPerPage);
  }
}

void FillSheetBlock(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int rowsPerPage) {
  constexpr int kHeaderRow = 2;
  sheet.setText(kTitleRow, 1, table.title);
  const int footer = StretchPage(sheet, plan, kHeaderRow, rowsPerPage);
  // Stops above the footer, yet the pages keep the full distance: with 10 records the footer is in
  // row 13 and the second page starts in row 16.
  const KdSheet::Block blankPage = sheet.copyRows(kTitleRow, footer - 1);

  for (int page = 0; page < PageCount(table, rowsPerPage); ++page) {
    const int above = page * (footer + kRowsBetweenPages);
    if (page > 0) AddPage(sheet, blankPage, above + kTitleRow);
    WriteRecords(sheet, table, above + kHeaderRow, page, rowsPerPage);
  }
}

// The longer, later page is made first and the first page cut down from it: a page of one record has no straddling
// cell that could be carried on.
void FillPagedSheet(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int rowsPerPage) {
  constexpr int kHeaderRow = 3, kFirstRecordRow = 5;
  sheet.setText(kTitleRow, 1, table.title);
  sheet.deleteRows(plan.footerRow + 1);
  const int firstFooter = kFirstRecordRow + 2 * rowsPerPage, laterFooter = firstFooter + 2;
  const std::vector<int> straddling = StraddlingColumns(sheet, table, plan.footerRow);
  // Both footers are odd, so plan.footerRow must be odd too for steps of two to end on
  // laterFooter. At 10 records per page that is row 27, reached from 19 in four steps.
  for (int footer = plan.footerRow; footer < laterFooter; footer += 2) InsertExcelRow(sheet, straddling, footer);
  // Shortens a template that is too long: at 3 records per page laterFooter is 13, so a footer in
  // row 19 moves up by the six rows 13 to 18.
  sheet.deleteRows(laterFooter, plan.footerRow - 1);
  const KdSheet::Block laterPage = sheet.copyRows(kTitleRow, laterFooter);
  sheet.deleteRows(firstFooter, laterFooter - 1);

  const int pages = PageCount(table, rowsPerPage);
  for (int page = 0, above = 0; page < pages; ++page) {
    const int repeated = page > 0 ? 1 : 0, footer = page > 0 ? laterFooter : firstFooter;
    if (page > 0) AddPage(sheet, laterPage, above + kTitleRow);
    WritePageLabel(sheet, above + kTitleRow, page, pages, LabelledPages::FirstAndSecond);
    sheet.clear({above + kHeaderRow, 1, above + footer - 1, Width(table)});
    WriteTwoHeaderRows(sheet, plan, table, above + kHeaderRow);
    // At 10 records per page the second page starts with record 9 and holds 11, up to record 19.
    // Short text 9, left out on the first page, comes right after record 9.
    WriteRecordPairs(sheet, table, above + kFirstRecordRow, page * rowsPerPage - repeated, rowsPerPage + repeated);
    // Summed up rather than multiplied, since a later page is two rows longer than the first.
    above += footer + kRowsBetweenPages;
  }
}
