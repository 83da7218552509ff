// A column of an element list: how a field of the records becomes a cell's text, and the text a field again.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ferrana/elements/editors/code_words.h"
#include "ferrana/model/limits.h"
#include "ferrana/model/section.h"

struct ElementColumn {
  std::string title;
  std::function<std::string(const CSection& record, std::size_t row)> write;
  std::function<void(CSection& record, std::string_view cell)> read;  // none for a value that is only shown
  // Of a number: the values that the field's editor takes. Any text will do for the other columns.
  std::optional<ValueRange> range;
  bool isWhole = false;  // a number whose decimals are cut off before it is checked and stored
};

// Why the column does not take the cell, as in “1e308”不在 0 到 9999 之间; none when it does.
std::optional<std::string> RefusalOf(const ElementColumn& column, std::string_view cell);

using ElementColumns = std::vector<ElementColumn>;

// A field of the records of one class, seen as a T. It must be given records of that class only.
template <class T>
struct RecordField {
  template <class Record>
  RecordField(T (*getter)(const Record&), void (*setter)(Record&, T))
      : get([=](const CSection& record) { return getter(static_cast<const Record&>(record)); }),
        set([=](CSection& record, T value) { setter(static_cast<Record&>(record), value); }) {}

  // A member, or a member of a member: {&CCrossover::start, &CrossoverEnd::line}.
  template <class Member, class Record, class... Inner>
  RecordField(Member Record::*member, Inner... inner)
      : get([=](const CSection& record) {
          return static_cast<T>(((static_cast<const Record&>(record).*member).*....*inner));
        }),
        set([=](CSection& record, T value) {
          auto& field = ((static_cast<Record&>(record).*member).*....*inner);
          field = static_cast<std::remove_reference_t<decltype(field)>>(std::move(value));
        }) {}

  std::function<T(const CSection&)> get;
  std::function<void(CSection&, T)> set;
};

// A number is read from the start of its cell, and is 0 when the cell starts with none. One that is not finite, or lies
// outside the column's range, is not taken. A whole number's range is at most that of an int.

// With four decimals.
ElementColumn RealColumn(std::string title, const RecordField<double>& field, const ValueRange& range = {});
// The same without the zeros at its end.
ElementColumn ShortRealColumn(std::string title, const RecordField<double>& field);
// Cut towards zero both ways.
ElementColumn WholeColumn(std::string title, const RecordField<double>& field);

ElementColumn TextColumn(std::string title, const RecordField<std::string>& field);
// A cell that is none of the words leaves the field as it is.
ElementColumn CodeColumn(std::string title, const RecordField<int>& field, const CodeWords& words);

std::string RealCell(double value);
