#include "ferrana/elements/list/csv_file.h"

#include <fmt/chrono.h>
#include <fmt/printf.h>

#include <algorithm>

#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/cores.h"
#include "korvo/desktop/text.h"

namespace {

using Fields = std::vector<std::string>;
// For each column, the index of its field in a line.
using FieldIndexes = std::vector<std::optional<std::size_t>>;

constexpr int kVersion = 1;
constexpr std::size_t kTypeLineLength = 10, kKeywordField = 1, kVersionLabelField = 2, kVersionField = 3;
constexpr char kTypeLabel[] = "Type", kVersionLabel[] = "Ver";

constexpr char kSeparator = ',', kQuote = '"', kTextMark = '\'';
constexpr std::string_view kBlanks = " \t\v\f";

// Apostrophes and blanks in front aside, it begins as a formula does. A number such as -140 stays a number.
bool LooksLikeFormula(std::string_view text) {
  constexpr std::string_view kFormulaStarts = "=+-@";
  text.remove_prefix(std::min(text.find_first_not_of("' \t"), text.size()));
  return !text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos && !kdutParseReal(text);
}

bool IsBlankField(std::string_view field) { return field.find_first_not_of(kBlanks) == std::string_view::npos; }

// Reads fields as spreadsheet programs quote them, and as our own files leave them. A field that opens with a quote
// but is not closed by one right before a comma or a line end is taken as it stands.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  // The number that the next line will have.
  std::size_t NextNumber() const { return number_; }

  CsvLine ReadLine() {
    CsvLine line{number_, {}};
    do line.fields.push_back(ReadField(line.fields.empty()));
    while (Take(kSeparator));
    Take('\r');
    Take('\n');
    ++number_;
    return line;
  }

 private:
  static bool EndsField(char character) { return character == kSeparator || character == '\r' || character == '\n'; }

  bool Take(char character) {
    if (AtEnd() || text_[at_] != character) return false;
    ++at_;
    return true;
  }

  std::string ReadField(bool isFirst) {
    if (!isFirst) at_ = std::min(text_.find_first_not_of(kBlanks, at_), text_.size());
    std::optional<std::string> field;
    if (!AtEnd() && text_[at_] == kQuote) field = ReadQuoted();
    if (!field) field = ReadPlain();
    if (field->starts_with(kTextMark) && LooksLikeFormula(*field)) field->erase(0, 1);
    return *field;
  }

  std::string ReadPlain() {
    const std::size_t start = at_;
    while (!AtEnd() && !EndsField(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  // A line break inside becomes a blank, as no cell holds one.
  std::optional<std::string> ReadQuoted() {
    std::string field;
    std::size_t breaks = 0;
    for (std::size_t i = at_ + 1; i < text_.size(); ++i) {
      const char character = text_[i];
      if (character == kQuote && i + 1 < text_.size() && text_[i + 1] == kQuote) {
        field += kQuote;
        ++i;
      } else if (character == kQuote) {
        if (i + 1 < text_.size() && !EndsField(text_[i + 1])) return std::nullopt;
        at_ = i + 1;
        number_ += breaks;
        return field;
      } else if (character == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
        continue;
      } else if (character == '\r' || character == '\n') {
        field += ' ';
        ++breaks;
      } else {
        field += character;
      }
    }
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0, number_ = 1;
};

// Spreadsheet programs save an empty row as a run of commas.
bool IsBlank(const CsvLine& line) { return std::ranges::all_of(line.fields, IsBlankField); }

// Spreadsheet programs fill every line with empty fields up to the widest.
std::size_t CountWithoutTrailingBlanks(const Fields& fields) {
  const auto last = std::ranges::find_if_not(fields.rbegin(), fields.rend(), IsBlankField);
  return static_cast<std::size_t>(fields.rend() - last);
}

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

KdResult<Fields> PickCells(const ElementColumns& columns, const FieldIndexes& indexes, const CsvLine& line) {
  Fields cells(columns.size());
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (const auto field = indexes[column]; field && *field < line.fields.size()) cells[column] = line.fields[*field];
    if (const auto refusal = RefusalOf(columns[column], cells[column]))
      return KdFailure{fmt::sprintf("第%d行“%s”列的%s。", line.number, columns[column].title, *refusal)};
  }
  return cells;
}

KdResult<Fields> CellsOf(const ElementColumns& columns, const FieldIndexes& indexes, std::size_t headingCount,
                         const CsvLine& line) {
  // More fields than headings: a comma that was meant to be inside a field has moved the later ones.
  if (const std::size_t count = CountWithoutTrailingBlanks(line.fields); count > headingCount)
    return KdFailure{fmt::sprintf("第%d行有%d个字段，多于标题行的%d列。", line.number, count, headingCount)};
  return PickCells(columns, indexes, line);
}

void AppendLine(std::string& text, const Fields& fields) {
  for (const auto& field : fields) {
    if (&field != &fields.front()) text += kSeparator;
    text += CsvField(field);
  }
  text += "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  std::string field;
  for (const char character : text) {
    if (character == kSeparator)
      field += "，";
    else
      field += character == '\r' || character == '\n' ? ' ' : character;
  }
  if (LooksLikeFormula(field)) field.insert(0, 1, kTextMark);
  if (const std::size_t start = field.find_first_not_of(kBlanks); start == field.npos || field[start] != kQuote)
    return field;
  return kQuote + kdutReplaceAll(field, std::string(1, kQuote), std::string(2, kQuote)) + kQuote;
}

std::vector<CsvLine> ReadCsvLines(std::string_view text) {
  // Without a quote every line break ends a line, so a long text is read in stretches side by side, each from the start
  // of a line, and their lines are numbered on afterwards.
  constexpr std::size_t kStretch = 1 << 16;  // bytes
  std::vector<std::string_view> stretches;
  if (text.find(kQuote) != text.npos) stretches.push_back(text);
  for (std::string_view rest = stretches.empty() ? text : ""; !rest.empty();) {
    const std::size_t lineEnd = rest.find('\n', std::min(kStretch, rest.size() - 1));
    const std::size_t end = lineEnd == rest.npos ? rest.size() : lineEnd + 1;
    stretches.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }

  std::vector<std::vector<CsvLine>> read(stretches.size());
  std::vector<std::size_t> counts(stretches.size());
  kdutInPieces(
      stretches.size(), kdutThreadsFor(0),
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
          CsvReader reader(stretches[i]);
          while (!reader.AtEnd())
            if (CsvLine line = reader.ReadLine(); !IsBlank(line)) read[i].push_back(std::move(line));
          counts[i] = reader.NextNumber() - 1;
        }
      },
      1);

  std::vector<CsvLine> lines;
  std::size_t total = 0;
  for (const auto& stretch : read) total += stretch.size();
  lines.reserve(total);
  std::size_t before = 0;
  for (std::size_t i = 0; i < read.size(); ++i) {
    for (CsvLine& line : read[i]) {
      line.number += before;
      lines.push_back(std::move(line));
    }
    before += counts[i];
  }
  return lines;
}

std::string FormatElementCsv(const CsvHead& head, const ReportRows& rows, const std::tm& now) {
  std::string text;
  AppendLine(text, {kTypeLabel, head.keyword, kVersionLabel, std::to_string(kVersion), "DateTime",
                    fmt::format("{:%Y-%m-%d %H:%M:%S}", now), "Name", head.typeName, "Note", " "});
  AppendLine(text, head.titles);
  for (const auto& row : rows) AppendLine(text, row);
  return text;
}

ElementCsvFile::ElementCsvFile(std::string_view text) : lines_(ReadCsvLines(text)) {
  if (!lines_.empty() && IsTypeLine(lines_.front().fields)) {
    const Fields& typeLine = lines_.front().fields;
    if (typeLine.size() >= kTypeLineLength) keyword_ = typeLine[kKeywordField];
    version_ = kdutLeadingInt(typeLine[kVersionField]);
    lines_.erase(lines_.begin());
  }
  if (lines_.empty()) return;
  headings_ = std::move(lines_.front().fields);
  headings_.resize(CountWithoutTrailingBlanks(headings_));
  lines_.erase(lines_.begin());
}

KdResult<ReportRows> ElementCsvFile::RowsFor(const ElementTypeInfo& type) const {
  if (IsOfKind(type) && version_ != kVersion) return KdFailure{fmt::sprintf("不能读取第 %d 版的文件。", version_)};
  FieldIndexes indexes = MatchHeadings(type.columns, headings_);
  const auto isMatched = [](const auto& index) { return index.has_value(); };
  if (std::ranges::none_of(indexes, isMatched)) return KdFailure{"文件的标题行中没有本列表的列。"};

  // A kind's own file is read by position. The exception is a wider table under the same keyword, which has all the
  // columns among others: stake additions with their coordinates.
  const bool isWiderTable = headings_.size() > indexes.size() && std::ranges::all_of(indexes, isMatched);
  if (IsOfKind(type) && !isWiderTable)
    for (std::size_t column = 0; column < indexes.size(); ++column) indexes[column] = column;

  // Each line is checked on its own, on the cores; the first line that fails is the one reported.
  std::vector<KdResult<Fields>> cells(lines_.size());
  kdutInPieces(lines_.size(), kdutThreadsFor(0), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) cells[i] = CellsOf(type.columns, indexes, headings_.size(), lines_[i]);
  });
  ReportRows rows;
  rows.reserve(cells.size());
  for (auto& row : cells) {
    if (!row) return row.failure();
    rows.push_back(std::move(*row));
  }
  return rows;
}
