// A report table as it is built, once, row by row: the table view shows it as it stands, and the workbook writers get
// it turned into columns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ferrana/reports/workbook/report_table.h"
#include "korvo/geometry/point.h"

struct TableColumn {
  std::string title;
  std::string viewTitle;  // where the view, which has no group headers, needs a fuller one
  // It holds what lies between a row and the one before, so its first cell is empty.
  bool betweenRows = false;
};

using TableRow = std::vector<std::string>;

struct TextTable {
  // A short row is filled up with empty cells.
  void AddRow(TableRow row);

  std::vector<std::string> ViewTitles() const;
  ReportTable InColumns() const;

  std::string title;
  std::vector<TableColumn> columns;
  std::vector<std::string> groupHeaders;
  std::vector<TableRow> rows;
};

// The cells whose formats no setting changes. What could not be found leaves its cell empty.

std::string NumberCell(std::optional<double> value, int decimals);
inline std::string LengthCell(std::optional<double> metres) { return NumberCell(metres, 3); }
inline std::string ElevationCell(std::optional<double> metres) { return NumberCell(metres, 4); }
std::string StakeCell(const std::string& prefix, std::optional<double> stake, int decimals = 3);

// A surveyor's X points north and Y east: they are the drawing's y and x.
std::string NorthCell(const std::optional<KdGePoint3d>& point);
std::string EastCell(const std::optional<KdGePoint3d>& point);
