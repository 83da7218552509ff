/*
 * Builds the columns that turn a record's field into a cell and back. NumberColumn makes the
 * common form for numbers, and the builders on top of it choose a format, a range or another
 * reader. Cells from a file must pass RefusalOf before they are stored, since the readers refuse
 * nothing: text without a number becomes 0.
 */
#include "ferrana/elements/list/column.h"

#include <fmt/printf.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kDecimals = 4;

// A whole column's field may be an int, and converting a double beyond an int's range to one is
// undefined.
constexpr ValueRange kWholeNumbers{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

// False for "nan", "inf" and "1e999", which would all be read as 0.
bool IsFinite(std::string_view cell) {
  cell = kdutTrim(cell);
  // from_chars takes no plus sign. With it left in, "+1e999" would fail as no number, leave value
  // at 0 and pass.
  if (cell.starts_with('+')) cell.remove_prefix(1);
  double value = 0;
  const auto outcome = std::from_chars(cell.data(), cell.data() + cell.size(), value).ec;
  return outcome != std::errc::result_out_of_range && std::isfinite(value);
}

ElementColumn NumberColumn(std::string title, const RecordField<double>& field, std::string (*format)(double),
                           const ValueRange& range) {
  return {.title = std::move(title),
          .write = [get = field.get, format](const CSection& record, std::size_t) { return format(get(record)); },
          .read = [set = field.set](CSection& record, std::string_view cell) { set(record, kdutLeadingReal(cell)); },
          .range = range};
}

}  // namespace

std::string RealCell(double value) { return FormatFixed(value, kDecimals); }

std::optional<std::string> RefusalOf(const ElementColumn& column, std::string_view cell) {
  // A number column built with a default ValueRange still has a range here, so its cells must be
  // finite all the same.
  if (!column.range) return {};
  // Every cell of an import passes here, and nearly all pass.
  const auto quoted = [&] { return fmt::sprintf("“%s”", cell); };
  if (!IsFinite(cell)) return quoted() + "不是有限的数";
  // Cut first, as the column's reader does, so that 2147483647.5 is judged as the 2147483647 that
  // would be stored.
  const double value = column.isWhole ? std::trunc(kdutLeadingReal(cell)) : kdutLeadingReal(cell);
  if (column.range->Contains(value)) return {};
  return fmt::sprintf("%s不在 %s 到 %s 之间", quoted(), kdutFormatReal(column.range->minimum),
                      kdutFormatReal(column.range->maximum));
}

ElementColumn RealColumn(std::string title, const RecordField<double>& field, const ValueRange& range) {
  return NumberColumn(std::move(title), field, RealCell, range);
}

ElementColumn ShortRealColumn(std::string title, const RecordField<double>& field) {
  return NumberColumn(std::move(title), field,
                      [](double value) { return kdutFormatReal(RoundToDecimals(kDecimals, value)); }, {});
}

ElementColumn WholeColumn(std::string title, const RecordField<double>& field) {
  ElementColumn column = NumberColumn(
      std::move(title), field, [](double value) { return kdutFormatReal(std::trunc(value)); }, kWholeNumbers);
  // Replaces NumberColumn's reader so that the decimals go even where the field could hold them:
  // -2.7 is stored as -2.
  column.read = [set = field.set](CSection& record, std::string_view cell) {
    set(record, std::trunc(kdutLeadingReal(cell)));
  };
  column.isWhole = true;
  return column;
}

ElementColumn TextColumn(std::string title, const RecordField<std::string>& field) {
  return {.title = std::move(title),
          .write = [get = field.get](const CSection& record, std::size_t) { return get(record); },
          .read = [set = field.set](CSection& record, std::string_view cell) { set(record, std::string(cell)); }};
}

// words is captured by reference and must outlive the column; the field's functions are copied.
ElementColumn CodeColumn(std::string title, const RecordField<int>& field, const CodeWords& words) {
  return {.title = std::move(title),
          .write = [get = field.get, &words](const CSection& record, std::size_t) { return words.WordOf(get(record)); },
          .read =
              [set = field.set, &words](CSection& record, std::string_view cell) {
                if (const auto code = words.CodeOf(cell)) set(record, *code);
              }};
}
