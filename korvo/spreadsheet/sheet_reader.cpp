/*
 * Builds a KdSheet from a worksheet's XML: rows and cells first, then merges, then column styles.
 * The shared strings have to be read beforehand, because cells refer to them by index and then
 * share the same value objects. A bad address, a row number out of range or an overlapping merge
 * gives up the whole sheet, while overlong row settings and surplus column entries are just left
 * out.
 */
#include <algorithm>

#include "korvo/spreadsheet/notation.h"
#include "korvo/spreadsheet/sheet_xml.h"

namespace spreadsheet {
namespace {

using Value = KdSheet::Value;

// Whatever a template's rows hold is copied thousands of times, hence the limits.
constexpr int kMostColumns = 256;
constexpr size_t kMostMerges = 5000, kLongestSetting = 32;
constexpr const char* kRowLayout[] = {"ht", "customHeight", "hidden", "outlineLevel", "thickTop", "thickBot"};

// Either one text, or runs in different fonts.
std::string richText(pugi::xml_node item) {
  // Phonetic hints are children of another name and so stay out of the text.
  std::string text = item.child_value("t");
  for (const pugi::xml_node run : item.children("r")) text += run.child_value("t");
  return decodeText(text);
}

// A formula would be wrong once its rows have moved, so only its last result is kept.
std::shared_ptr<const Value> readValue(pugi::xml_node cell, const SharedStrings& strings) {
  const std::string type = cell.attribute("t").as_string("n"), stored = cell.child_value("v");
  if (type == "s") {
    // A missing index becomes the table's size, one past the end, and so gives no value.
    const size_t index = cell.child("v").text().as_ullong(strings.size());
    return index < strings.size() ? strings[index] : nullptr;
  }
  // Numbers, booleans and the like keep type and stored form: 12.5 is text "12.5", type "n",
  // stored "12.5". The two kinds of text below drop the type and are later written as plain text.
  Value value{stored, type, stored};
  if (type == "inlineStr") value = {richText(cell.child("is"))};
  if (type == "str") value = {decodeText(stored)};
  return value.text.empty() ? nullptr : std::make_shared<const Value>(std::move(value));
}

// A cell without an address follows the one before it.
std::optional<KdSheet::Row> readRow(pugi::xml_node node, const SharedStrings& strings) {
  KdSheet::Row row;
  // The row's style counts only when the row says that it is in use.
  if (node.attribute("customFormat").as_bool()) row.style = node.attribute("s").as_uint();
  for (const char* name : kRowLayout)
    if (const std::string_view value = node.attribute(name).value(); !value.empty() && value.size() <= kLongestSetting)
      row.layout.emplace_back(name, value);

  int column = 0;
  for (const pugi::xml_node cell : node.children("c")) {
    // Only the column matters here. After a cell at C3, one without an address lands in column 4.
    const auto address = cell.attribute("r") ? parseRange(cell.attribute("r").value()) : KdCellRange{1, column + 1};
    auto value = readValue(cell, strings);
    // A value too far right refuses the sheet, since dropping it would lose content; an empty cell
    // there is merely skipped.
    if (!address || (value && address->firstColumn > kMostColumns)) return std::nullopt;
    column = address->firstColumn;
    if (column <= kMostColumns) row.cells[column] = {cell.attribute("s").as_uint(), std::move(value)};
  }
  return row;
}

bool readRows(pugi::xml_node data, const SharedStrings& strings, KdSheet::Grid& grid) {
  int number = 0;
  for (const pugi::xml_node node : data.children("row")) {
    // A row without a number follows the one before it. A number that is no integer reads as 0 and
    // is refused below.
    number = node.attribute("r").as_int(number + 1);
    auto row = readRow(node, strings);
    if (!row || number < 1 || number > KdSheet::kLastRow) return false;
    grid.rows[number] = std::move(*row);
  }
  return true;
}

bool readMerges(pugi::xml_node list, KdSheet::Grid& grid) {
  for (const pugi::xml_node node : list.children("mergeCell")) {
    const auto merge = parseRange(node.attribute("ref").value());
    const auto overlaps = [&merge](const KdCellRange& other) { return other.intersects(*merge); };
    // `overlaps` dereferences `merge`, so the test for a missing range must come first. Refusing
    // overlaps here gives KdSheet the non-overlapping merges it counts on.
    if (!merge || grid.merges.size() == kMostMerges || std::ranges::any_of(grid.merges, overlaps)) return false;
    grid.merges.push_back(*merge);
  }
  return true;
}

std::vector<KdSheet::ColumnStyle> readColumnStyles(pugi::xml_node list) {
  std::vector<KdSheet::ColumnStyle> styles;
  // An entry without bounds covers 0 to 0 and matches no column, as they count from 1.
  for (const pugi::xml_node node : list.children("col"))
    if (styles.size() < kMostColumns)
      styles.push_back(
          {node.attribute("min").as_int(), node.attribute("max").as_int(), node.attribute("style").as_uint()});
  return styles;
}

}  // namespace

SharedStrings readSharedStrings(pugi::xml_node table) {
  SharedStrings strings;
  for (const pugi::xml_node item : table.children("si"))
    strings.push_back(std::make_shared<const Value>(Value{richText(item), "s", std::to_string(strings.size())}));
  return strings;
}

std::optional<KdSheet> readSheet(pugi::xml_node worksheet, const SharedStrings& strings) {
  const pugi::xml_node data = worksheet.child("sheetData");
  KdSheet::Grid grid;
  if (!data || !readRows(data, strings, grid) || !readMerges(worksheet.child("mergeCells"), grid)) return std::nullopt;
  return KdSheet(std::move(grid), readColumnStyles(worksheet.child("cols")));
}

}  // namespace spreadsheet
