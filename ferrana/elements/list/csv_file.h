// The text of an element CSV file: a type line, a line of headings and a line for each row.
//
//   Type,CONTACT,Ver,1,DateTime,2024-03-05 09:07:02,Name,联络通道,Note,
//   里程,里程标识,名称
//   1200.0000,0,1号通道
//
// A comma inside a field is written as the full-width one, so our files need no quotes; a field is quoted only when it
// begins with one. Those that spreadsheet programs write, with quoted fields, are read too.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ferrana/elements/list/element_kinds.h"
#include "korvo/desktop/result.h"

// A text as one field of a line. A text that a spreadsheet program would calculate, because it begins with =, +, - or @
// and is no number, gets an apostrophe in front, which makes it a text there.
std::string CsvField(std::string_view text);

struct CsvLine {
  std::size_t number;  // of the line where it begins in the file, from 1
  std::vector<std::string> fields;
};

// The lines that are not blank, split into fields, each as CsvField wrote it; a quoted field may hold commas, doubled
// quotes and line breaks. Every field but the first loses its leading blanks.
std::vector<CsvLine> ReadCsvLines(std::string_view text);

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
  // Its rows in the kind's columns; those of another kind's file are matched by their headings. A failure when the
  // version is unknown, no heading names a column, a line has more fields than there are headings, or a column does
  // not take one of its cells.
  KdResult<ReportRows> RowsFor(const ElementTypeInfo& type) const;

 private:
  std::string keyword_;  // empty without a complete type line
  int version_ = 0;
  std::vector<std::string> headings_;
  std::vector<CsvLine> lines_;
};
