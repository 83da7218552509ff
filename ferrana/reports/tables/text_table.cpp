/*
 * Holds a table's rows, turns them into columns for the workbook and formats the shared kinds of
 * cell.
 */
#include "ferrana/reports/tables/text_table.h"

#include "ferrana/cadutil/number_text.h"

namespace {

constexpr int kCoordinateDecimals = 4;

}  // namespace

void TextTable::AddRow(TableRow row) {
  // The columns must be set before the first row is added: a row is cut or filled to their number,
  // and without columns it would lose all its cells.
  row.resize(columns.size());
  rows.push_back(std::move(row));
}

std::vector<std::string> TextTable::ViewTitles() const {
  std::vector<std::string> titles;
  for (const TableColumn& column : columns)
    titles.push_back(column.viewTitle.empty() ? column.title : column.viewTitle);
  return titles;
}

ReportTable TextTable::InColumns() const {
  ReportTable table{.title = title, .groupHeaders = groupHeaders};
  for (std::size_t column = 0; column < columns.size(); ++column) {
    table.columnTitles.push_back(columns[column].title);
    auto& texts = table.columns.emplace_back();
    // A column of values between rows skips its empty first cell, so with five rows it has four
    // texts, while ordinary columns have five.
    for (std::size_t row = columns[column].betweenRows ? 1 : 0; row < rows.size(); ++row)
      texts.push_back(rows[row][column]);
  }
  return table;
}

std::string NumberCell(std::optional<double> value, int decimals) { return value ? FormatFixed(*value, decimals) : ""; }

// The prefix is left out along with a missing chainage, so no bare prefix appears.
std::string StakeCell(const std::string& prefix, std::optional<double> stake, int decimals) {
  return stake ? prefix + FormatStake(*stake, decimals) : "";
}

std::string NorthCell(const std::optional<KdGePoint3d>& point) {
  return point ? FormatFixed(point->y, kCoordinateDecimals) : "";
}

std::string EastCell(const std::optional<KdGePoint3d>& point) {
  return point ? FormatFixed(point->x, kCoordinateDecimals) : "";
}
