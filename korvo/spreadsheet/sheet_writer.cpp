/*
 * Puts a grid back into an existing worksheet document, replacing the elements that the grid
 * determines and leaving its other children alone. writeSheet has renew create each element empty
 * at its prescribed place, and the helpers then fill it. The helpers for merges and page breaks
 * take their element out again when there is nothing to list. Row and cell styles are written as
 * bare indexes, so the workbook's formats must still be the ones they were read with.
 */
#include <algorithm>
#include <ranges>

#include "korvo/spreadsheet/notation.h"
#include "korvo/spreadsheet/sheet_xml.h"

namespace spreadsheet {
namespace {

// The format prescribes the order of a worksheet's elements.
constexpr const char* kElementOrder[] = {"sheetPr",
                                         "dimension",
                                         "sheetViews",
                                         "sheetFormatPr",
                                         "cols",
                                         "sheetData",
                                         "sheetCalcPr",
                                         "sheetProtection",
                                         "protectedRanges",
                                         "scenarios",
                                         "autoFilter",
                                         "sortState",
                                         "dataConsolidate",
                                         "customSheetViews",
                                         "mergeCells",
                                         "phoneticPr",
                                         "conditionalFormatting",
                                         "dataValidations",
                                         "hyperlinks",
                                         "printOptions",
                                         "pageMargins",
                                         "pageSetup",
                                         "headerFooter",
                                         "rowBreaks",
                                         "colBreaks",
                                         "customProperties",
                                         "cellWatches",
                                         "ignoredErrors"};

// Spreadsheet programs refuse a sheet with more.
constexpr size_t kMostPageBreaks = 1023;

// An empty element in its proper place, instead of those there were: a damaged sheet may have two, and the one left
// behind would be read in place of what was written.
pugi::xml_node renew(pugi::xml_node worksheet, const char* name) {
  while (worksheet.remove_child(name)) {
  }
  // An element that is not in the list ranks behind all that are.
  const auto rank = [](std::string_view element) { return std::ranges::find(kElementOrder, element); };
  // Walks back over whatever belongs after the new element. Given sheetData, pageMargins and
  // drawing, a new mergeCells passes drawing, which is unlisted, and pageMargins, and goes in
  // behind sheetData.
  pugi::xml_node before = worksheet.last_child();
  while (before && rank(before.name()) > rank(name)) before = before.previous_sibling();
  // With nothing that belongs before it, the element becomes the first child.
  return before ? worksheet.insert_child_after(name, before) : worksheet.prepend_child(name);
}

void writeValue(const KdSheet::Value& value, pugi::xml_node cell) {
  // A value from a file goes back as it was: type "s" with "7" still points to entry 7 of the
  // shared strings, which therefore must not be renumbered.
  if (!value.storedType.empty()) {
    cell.append_attribute("t") = value.storedType.c_str();
    cell.append_child("v").text() = value.stored.c_str();
    return;
  }
  // New text is stored in the cell itself, so the shared strings need no new entry.
  cell.append_attribute("t") = "inlineStr";
  pugi::xml_node text = cell.append_child("is").append_child("t");
  // Without this, blanks at either end of the text could be lost on reading.
  text.append_attribute("xml:space") = "preserve";
  text.text() = encodeText(value.text).c_str();
}

void writeRow(int number, const KdSheet::Row& row, pugi::xml_node node) {
  node.append_attribute("r") = number;
  for (const auto& [name, value] : row.layout) node.append_attribute(name.c_str()) = value.c_str();
  if (row.style) {
    node.append_attribute("s") = *row.style;
    // Without this flag the style would be ignored, as readRow does too.
    node.append_attribute("customFormat") = 1;
  }
  for (const auto& [column, cell] : row.cells) {
    pugi::xml_node child = node.append_child("c");
    child.append_attribute("r") = formatRange({number, column}).c_str();
    // Written even when it equals the row's style, because a cell without it means format 0, not
    // the row's.
    child.append_attribute("s") = cell.style;
    if (cell.value) writeValue(*cell.value, child);
  }
}

// Neither list may be empty in a file.
void writeMerges(const KdSheet::Grid& grid, pugi::xml_node list) {
  for (const KdCellRange& merge : grid.merges)
    list.append_child("mergeCell").append_attribute("ref") = formatRange(merge).c_str();
  // A node can only be removed through its parent.
  if (grid.merges.empty()) list.parent().remove_child(list);
}

void writePageBreaks(const KdSheet::Grid& grid, pugi::xml_node list) {
  size_t count = 0;
  for (const auto& [number, row] : grid.rows) {
    // Rows come in ascending order, so the breaks beyond the limit are those furthest down the
    // sheet.
    if (!row.startsPage || count == kMostPageBreaks) continue;
    pugi::xml_node node = list.append_child("brk");
    // A break is named after the row above it: a page that starts at row 5 has id 4.
    node.append_attribute("id") = number - 1;
    // Counted from 0, so the last of 16384 columns is 16383.
    node.append_attribute("max") = KdSheet::kLastColumn - 1;
    node.append_attribute("man") = 1;
    ++count;
  }
  list.append_attribute("count") = count;
  list.append_attribute("manualBreakCount") = count;
  if (count == 0) list.parent().remove_child(list);
}

KdCellRange usedRange(const KdSheet::Grid& grid) {
  KdCellRange used;
  // Rows ascend, so the last one with cells sets the bottom, while the right edge is the widest so
  // far. Cells at D7 and A9 give A1:D9. Rows that have only a height or style do not count, and a
  // grid without cells gives A1.
  for (const auto& [number, row] : grid.rows)
    if (!row.cells.empty()) used = {1, 1, number, std::max(used.lastColumn, row.cells.rbegin()->first)};
  return used;
}

}  // namespace

void writeSheet(const KdSheet& sheet, pugi::xml_node worksheet) {
  const KdSheet::Grid& grid = sheet.grid();
  const std::string used = formatRange(usedRange(grid));
  renew(worksheet, "dimension").append_attribute("ref") = used.c_str();

  // Stays even without rows, since readSheet refuses a worksheet that lacks it.
  pugi::xml_node data = renew(worksheet, "sheetData");
  for (const auto& [number, row] : grid.rows) writeRow(number, row, data.append_child("row"));
  writeMerges(grid, renew(worksheet, "mergeCells"));
  writePageBreaks(grid, renew(worksheet, "rowBreaks"));

  // Figures are texts on purpose; without this, each would carry a warning flag.
  pugi::xml_node ignored = renew(worksheet, "ignoredErrors").append_child("ignoredError");
  ignored.append_attribute("sqref") = used.c_str();
  ignored.append_attribute("numberStoredAsText") = 1;
}

}  // namespace spreadsheet
