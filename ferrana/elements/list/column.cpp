#include "ferrana/elements/list/column.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kDecimals = 4;

// False for "nan", "inf" and "1e999", which would all be read as 0.
bool IsFinite(std::string_view cell) {
  cell = kdutTrim(cell);
  if (cell.starts_with('+')) cell.remove_prefix(1);
  double value = 0;
  const auto outcome = std::from_chars(cell.data(), cell.data() + cell.size(), value).ec;
  return outcome != std::errc::result_out_of_range && std::isfinite(value);
}

bool FitsWholeNumber(std::string_view cell) {
  return IsFinite(cell) && std::abs(kdutLeadingReal(cell)) <= std::numeric_limits<int>::max();
}

ElementColumn NumberColumn(std::string title, const RecordField<double>& field, std::string (*format)(double)) {
  return {.title = std::move(title),
          .write = [get = field.get, format](const CSection& record, std::size_t) { return format(get(record)); },
          .read = [set = field.set](CSection& record, std::string_view cell) { set(record, kdutLeadingReal(cell)); },
          .accepts = IsFinite};
}

}  // namespace

std::string RealCell(double value) { return FormatFixed(value, kDecimals); }

ElementColumn RealColumn(std::string title, const RecordField<double>& field) {
  return NumberColumn(std::move(title), field, RealCell);
}

ElementColumn ShortRealColumn(std::string title, const RecordField<double>& field) {
  return NumberColumn(std::move(title), field,
                      [](double value) { return kdutFormatReal(RoundToDecimals(kDecimals, value)); });
}

ElementColumn WholeColumn(std::string title, const RecordField<double>& field) {
  ElementColumn column =
      NumberColumn(std::move(title), field, [](double value) { return kdutFormatReal(std::trunc(value)); });
  column.read = [set = field.set](CSection& record, std::string_view cell) {
    set(record, std::trunc(kdutLeadingReal(cell)));
  };
  column.accepts = FitsWholeNumber;
  return column;
}

ElementColumn TextColumn(std::string title, const RecordField<std::string>& field) {
  return {.title = std::move(title),
          .write = [get = field.get](const CSection& record, std::size_t) { return get(record); },
          .read = [set = field.set](CSection& record, std::string_view cell) { set(record, std::string(cell)); }};
}

ElementColumn CodeColumn(std::string title, const RecordField<int>& field, const CodeWords& words) {
  return {.title = std::move(title),
          .write = [get = field.get, &words](const CSection& record, std::size_t) { return words.WordOf(get(record)); },
          .read =
              [set = field.set, &words](CSection& record, std::string_view cell) {
                if (const auto code = words.CodeOf(cell)) set(record, *code);
              }};
}
