#include "ferrana/elements/list/csv_file.h"

#include <fmt/chrono.h>

#include <algorithm>

#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/text.h"

namespace {

using Fields = std::vector<std::string>;
// For each column, the index of its field in a line.
using FieldIndexes = std::vector<std::optional<std::size_t>>;

constexpr int kVersion = 1;
constexpr std::size_t kTypeLineLength = 10, kKeywordField = 1, kVersionLabelField = 2, kVersionField = 3;
constexpr char kTypeLabel[] = "Type", kVersionLabel[] = "Ver";

void AppendField(std::string& text, std::string_view field) {
  for (const char character : field) {
    if (character == ',')
      text += "，";
    else
      text += character == '\r' || character == '\n' ? ' ' : character;
  }
}

void AppendLine(std::string& text, const Fields& fields) {
  for (const auto& field : fields) {
    if (&field != &fields.front()) text += ',';
    AppendField(text, field);
  }
  text += "\r\n";
}

// Spreadsheet programs save an empty row as a run of commas.
bool IsBlank(std::string_view line) { return line.find_first_not_of(", \t") == std::string_view::npos; }

bool IsTypeLine(const Fields& fields) {
  return fields.size() > kVersionField && fields.front() == kTypeLabel && fields[kVersionLabelField] == kVersionLabel;
}

// Of columns with one title, the first gets the first such heading and the second the second.
FieldIndexes MatchHeadings(const ElementColumns& columns, const Fields& headings) {
  FieldIndexes indexes(columns.size());
  for (std::size_t field = 0; field < headings.size(); ++field) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      if (indexes[column] || columns[column].title != headings[field]) continue;
      indexes[column] = field;
      break;
    }
  }
  return indexes;
}

std::optional<Fields> PickCells(const ElementColumns& columns, const FieldIndexes& indexes, const Fields& line) {
  Fields cells(columns.size());
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (const auto field = indexes[column]; field && *field < line.size()) cells[column] = line[*field];
    if (const auto accepts = columns[column].accepts; accepts && !accepts(cells[column])) return {};
  }
  return cells;
}

}  // namespace

std::string FormatElementCsv(const CsvHead& head, const ReportRows& rows, const std::tm& now) {
  std::string text;
  AppendLine(text, {kTypeLabel, head.keyword, kVersionLabel, std::to_string(kVersion), "DateTime",
                    fmt::format("{:%Y-%m-%d %H:%M:%S}", now), "Name", head.typeName, "Note", " "});
  AppendLine(text, head.titles);
  for (const auto& row : rows) AppendLine(text, row);
  return text;
}

ElementCsvFile::ElementCsvFile(std::string_view text) {
  // Some spreadsheet programs end lines with CR alone. A cell never holds one, and the empty lines that this makes
  // of CR LF are skipped as blank.
  std::string lines(text);
  std::ranges::replace(lines, '\r', '\n');
  for (const auto& line : kdutSplitLines(lines))
    if (!IsBlank(line)) lines_.push_back(SplitFields(line, ","));

  if (!lines_.empty() && IsTypeLine(lines_.front())) {
    const Fields& typeLine = lines_.front();
    if (typeLine.size() >= kTypeLineLength) keyword_ = typeLine[kKeywordField];
    version_ = kdutLeadingInt(typeLine[kVersionField]);
    lines_.erase(lines_.begin());
  }
  if (lines_.empty()) return;
  headings_ = std::move(lines_.front());
  lines_.erase(lines_.begin());
}

std::optional<ReportRows> ElementCsvFile::RowsFor(const ElementTypeInfo& type) const {
  FieldIndexes indexes = MatchHeadings(type.columns, headings_);
  const auto isMatched = [](const auto& index) { return index.has_value(); };
  if (std::ranges::none_of(indexes, isMatched) || (IsOfKind(type) && version_ != kVersion)) return {};

  // A kind's own file is read by position. The exception is a wider table under the same keyword, which has all the
  // columns among others: stake additions with their coordinates.
  const bool isWiderTable = headings_.size() > indexes.size() && std::ranges::all_of(indexes, isMatched);
  if (IsOfKind(type) && !isWiderTable)
    for (std::size_t column = 0; column < indexes.size(); ++column) indexes[column] = column;

  ReportRows rows;
  for (const auto& line : lines_) {
    auto cells = PickCells(type.columns, indexes, line);
    if (!cells) return {};
    rows.push_back(std::move(*cells));
  }
  return rows;
}
