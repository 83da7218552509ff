// Lines, case and numbers.
#include "korvo/desktop/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Bytes outside a to z pass unchanged, so UTF-8 sequences stay whole.
char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// from_chars takes neither blanks nor a plus sign.
std::string_view bareNumber(std::string_view text) {
  text = kdutTrim(text);
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
  // -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return text;
}

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
  text = bareNumber(text);
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early counts as failure: "12x" ends at the x and gives none, as does an empty text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> kdutSplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    // A last line without LF has no byte to skip after it, hence the min.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

std::string_view kdutTrim(std::string_view text) {
  // With nothing but blanks the search gives npos, which the min turns into removing everything;
  // below, npos + 1 then wraps to 0.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string kdutReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string result;
  // An empty `what` would be found at 0 for ever, so the text is then returned as it is.
  // Replacements are not searched again: "aaa" with "aa" made "a" gives "aa".
  for (size_t at = 0; !what.empty() && (at = text.find(what)) != text.npos; text.remove_prefix(at + what.size()))
    result.append(text.substr(0, at)).append(with);
  return result.append(text);
}

std::string kdutUpperCase(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), upperCase);
  return result;
}

bool kdutEqualNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, upperCase, upperCase);
}

std::optional<double> kdutParseReal(std::string_view text) {
  const auto value = parseWhole<double>(text);
  // from_chars also accepts "inf" and "nan".
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> kdutParseInt(std::string_view text) { return parseWhole<int>(text); }

double kdutLeadingReal(std::string_view text) {
  text = bareNumber(text);
  double value = 0;
  // On failure `value` keeps its 0, so a number out of range such as "1e999" gives 0 and does not
  // saturate.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return std::isfinite(value) ? value : 0;
}

int kdutLeadingInt(std::string_view text) {
  text = bareNumber(text);
  int value = 0;
  // Text without a number also returns here, with the untouched 0.
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc::result_out_of_range) return value;
  // The blanks are gone by now, so a minus is the first character: "-99999999999" gives the lowest
  // int.
  return text.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

std::string kdutFormatReal(double value) {
  // Negative zero compares equal to 0 and so loses its sign here.
  if (value == 0) return "0";
  std::array<char, 350> buffer;  // the smallest double has 324 decimals
  return {buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr};
}
