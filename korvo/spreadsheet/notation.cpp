/*
 * Translates between cell ranges, cell texts and sheet names and the way a spreadsheet writes
 * them. Encoding and decoding share one recogniser of escapes, so text that merely looks like an
 * escape survives the round trip. Malformed ranges are refused, whereas texts and names are cut
 * and patched to fit.
 */
#include "korvo/spreadsheet/notation.h"

#include <charconv>

#include "korvo/desktop/text.h"

namespace spreadsheet {
namespace {

constexpr int kLetters = 26;
constexpr size_t kCellCapacity = 32767, kNameCapacity = 31;

// In a stored text, "_x000D_" stands for the character with that number.
constexpr size_t kEscapeSize = 7;

std::optional<char32_t> escapeAtStart(std::string_view text) {
  if (text.size() < kEscapeSize || !text.starts_with("_x") || text[kEscapeSize - 1] != '_') return std::nullopt;
  const char* digitsEnd = &text[kEscapeSize - 1];
  unsigned number = 0;
  // Parsing stops at the first character that is not a hex digit, so all four must be digits to
  // reach the closing underscore.
  if (std::from_chars(&text[2], digitsEnd, number, 16).ptr != digitsEnd) return std::nullopt;
  return number;
}

bool isAllowedInXml(char32_t c) { return c < ' ' ? c == '\t' || c == '\n' || c == '\r' : c != 0xFFFE && c != 0xFFFF; }

// The start of the text, with `substitute` for the characters that are refused. Capacities count UTF-16 units.
std::string fitted(std::string_view text, size_t capacity, bool (*isAllowed)(char32_t), char32_t substitute) {
  std::string result;
  size_t used = 0;
  for (const char32_t c : kdutCodePoints(text)) {
    // A character beyond 0xFFFF takes two units; one that no longer fits whole is dropped with all
    // that follows.
    used += c > 0xFFFF ? 2 : 1;
    if (used > capacity) break;
    kdutAppendUtf8(result, isAllowed(c) ? c : substitute);
  }
  return result;
}

// "A" for column 1, "AA" for 27.
std::string columnName(int column) {
  std::string name;
  // There is no zero digit, hence the -1: 28 gives 'B', then 27 / 26 = 1 gives 'A', so "AB".
  for (; column > 0; column = (column - 1) / kLetters)
    name.insert(name.begin(), static_cast<char>('A' + (column - 1) % kLetters));
  return name;
}

std::optional<KdCellRange> parseCell(std::string_view text) {
  int column = 0;
  // The bound on the column ends the loop before a long run of letters could overflow it.
  for (; !text.empty() && text[0] >= 'A' && text[0] <= 'Z' && column <= KdSheet::kLastColumn; text.remove_prefix(1))
    column = column * kLetters + (text[0] - 'A' + 1);
  const int row = kdutParseInt(text).value_or(0);
  if (row < 1 || row > KdSheet::kLastRow || column < 1 || column > KdSheet::kLastColumn) return std::nullopt;
  return KdCellRange{row, column};
}

}  // namespace

std::string formatRange(const KdCellRange& range) {
  const std::string first = columnName(range.firstColumn) + std::to_string(range.firstRow);
  if (range == KdCellRange{range.firstRow, range.firstColumn}) return first;
  // The second call gets a single cell and so ends at once: rows 1 to 3 of columns 1 to 2 give
  // "A1:B3".
  return first + ":" + formatRange({range.lastRow, range.lastColumn});
}

std::optional<KdCellRange> parseRange(std::string_view text) {
  const size_t colon = text.find(':');
  const auto first = parseCell(text.substr(0, colon));
  const auto last = colon == text.npos ? first : parseCell(text.substr(colon + 1));
  // Corners must come in order, so "B2:A1" is refused.
  if (!first || !last || last->lastRow < first->firstRow || last->lastColumn < first->firstColumn) return std::nullopt;
  return KdCellRange{first->firstRow, first->firstColumn, last->lastRow, last->lastColumn};
}

std::string encodeText(std::string_view text) {
  // Cutting comes before escaping, so the capacity counts the characters of the text and no escape
  // is cut in half.
  const std::string allowed = fitted(text, kCellCapacity, isAllowedInXml, U'\uFFFD');
  std::string stored;
  // Only the underscore that opens a lookalike is escaped: "_x000D_" is stored as "_x005F_x000D_".
  for (std::string_view rest = allowed; !rest.empty(); rest.remove_prefix(1))
    stored += escapeAtStart(rest) ? "_x005F_" : rest.substr(0, 1);
  return stored;
}

std::string decodeText(std::string_view stored) {
  std::string text;
  while (!stored.empty()) {
    const auto escaped = escapeAtStart(stored);
    escaped ? kdutAppendUtf8(text, *escaped) : text.push_back(stored[0]);
    // Skipping the whole escape keeps its result from being read again: after "_x005F_" the rest,
    // "x000D_", is plain text.
    stored.remove_prefix(escaped ? kEscapeSize : 1);
  }
  return text;
}

std::string validSheetName(std::string_view wanted, std::string_view suffix) {
  const auto isAllowed = [](char32_t c) {
    return c >= ' ' && isAllowedInXml(c) && std::u32string_view(U"\\/?*[]:").find(c) == std::u32string_view::npos;
  };
  // Room for the suffix is set aside first, so a long name is shortened and the suffix stays
  // whole.
  std::string name = fitted(wanted, kNameCapacity - suffix.size(), isAllowed, '_');
  if (name.starts_with('\'')) name.front() = '_';
  if (name.ends_with('\'')) name.back() = '_';
  // Spreadsheet programs keep "History" for themselves.
  if (name.empty() || kdutEqualNoCase(name, "History")) name += '_';
  return name.append(suffix);
}

}  // namespace spreadsheet
