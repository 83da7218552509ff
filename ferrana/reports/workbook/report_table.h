// A finished report table in the shape that the workbook writers take: texts, column by column.
#pragma once

#include <string>
#include <vector>

// One list per sheet column, from top to bottom. The first column's length is the number of records. In the station,
// grade and curve tables a column shorter than the longest is a short column: its text i stands between records i
// and i + 1.
using ReportColumns = std::vector<std::vector<std::string>>;

struct ReportTable {
  std::string title;
  std::vector<std::string> columnTitles;  // columns beyond these are not written
  ReportColumns columns;
  // From left to right, each above the columns that the table's template spans with it. An empty one is no group.
  std::vector<std::string> groupHeaders;
};

inline constexpr int kMinRowsPerPage = 1, kMaxRowsPerPage = 1000;
