// The text of an element CSV file: a type line, a line of headings and a line for each row.
//
//   Type,CONTACT,Ver,1,DateTime,2024-03-05 09:07:02,Name,联络通道,Note,
//   里程,里程标识,名称
//   1200.0000,0,1号通道
//
// Nothing is quoted: a comma inside a field is written as the full-width one.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ferrana/elements/list/element_kinds.h"

// What a file says about its rows.
struct CsvHead {
  std::string typeName, keyword;
  std::vector<std::string> titles;
};

std::string FormatElementCsv(const CsvHead& head, const ReportRows& rows, const std::tm& now);

class ElementCsvFile {
 public:
  explicit ElementCsvFile(std::string_view text);

  bool IsOfKind(const ElementTypeInfo& type) const { return keyword_ == type.keyword; }
  // Its rows in the kind's columns; those of another kind's file are matched by their headings. None when the version
  // is unknown, no heading names a column, or a column does not accept one of its cells.
  std::optional<ReportRows> RowsFor(const ElementTypeInfo& type) const;

 private:
  std::string keyword_;  // empty without a complete type line
  int version_ = 0;
  std::vector<std::string> headings_;
  ReportRows lines_;
};
