#include "korvo/dxf/encoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "korvo/desktop/text.h"
#include "korvo/dxf/groups.h"

namespace dxf {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUnicodeEscape = "\\U+";
constexpr std::size_t kEscapeLength = kUnicodeEscape.size() + 4;
constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kPastSurrogates = 0xE000;
constexpr char kControlShift = '@';  // "^@" is character 0

// Eight bytes at a time: a drawing is tens of megabytes.
bool isAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t i = 0;
  for (std::uint64_t word; i + sizeof word <= bytes.size(); i += sizeof word) {
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (word & kHighBits) return false;
  }
  return std::ranges::all_of(bytes.substr(i), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct Declaration {
  std::string_view version, codePage;
};

Declaration readDeclaration(std::string_view bytes) {
  Declaration declared;
  GroupScanner scanner(bytes);
  std::string_view variable;
  for (auto group = scanner.next(); group && group->value != "ENDSEC"; group = scanner.next()) {
    if (variable == kVersionVariable) declared.version = kdutTrim(group->value);
    if (variable == kCodePageVariable) declared.codePage = kdutTrim(group->value);
    variable = group->code == Code::Variable ? kdutTrim(group->value) : "";
  }
  return declared;
}

// The name by which iconv knows the encoding.
std::string encodingOf(std::string_view bytes, const Declaration& declared) {
  const auto [version, codePage] = declared;
  if (version >= kFirstUtf8Version) return "UTF-8";

  constexpr int kChinese = 936, kWestern = 1252;
  constexpr int kOthers[] = {437, 850, 852, 866, 874, 932, 949, 950, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258};
  const int page = kdutLeadingInt(codePage.substr(std::min(codePage.find_first_of("0123456789"), codePage.size())));
  if (page == kChinese || kdutEqualNoCase(codePage, "GB2312")) return "GB18030";
  if (std::ranges::count(kOthers, page)) return "CP" + std::to_string(page);
  // Programs that do not care declare the western page or none, whatever they write.
  if (kdutIsUtf8(bytes)) return "UTF-8";
  return page == kWestern ? "CP1252" : "GB18030";
}

// The 16-bit unit of the escape that `text` starts with.
std::optional<char32_t> escapedUnit(std::string_view text) {
  if (text.size() < kEscapeLength || !text.starts_with(kUnicodeEscape)) return std::nullopt;
  const char* end = text.data() + kEscapeLength;
  unsigned unit = 0;
  if (std::from_chars(text.data() + kUnicodeEscape.size(), end, unit, 16).ptr != end) return std::nullopt;
  return unit;
}

// Appends the character that `text` starts with an escape for, if it is at least `lowest`. Gives the length used up.
std::size_t takeUnicodeEscape(std::string_view text, char32_t lowest, std::string& result) {
  const auto unit = escapedUnit(text);
  if (!unit || *unit < lowest) return 0;
  if (*unit < kHighSurrogates || *unit >= kPastSurrogates) {
    kdutAppendUtf8(result, *unit);
    return kEscapeLength;
  }
  const char32_t low = escapedUnit(text.substr(kEscapeLength)).value_or(0);
  if (*unit >= kLowSurrogates || low < kLowSurrogates || low >= kPastSurrogates) return 0;
  kdutAppendUtf8(result, 0x10000 + ((*unit - kHighSurrogates) << 10) + (low - kLowSurrogates));
  return 2 * kEscapeLength;
}

std::size_t takeCaretEscape(std::string_view text, std::string& result) {
  if (text.size() < 2 || text[0] != '^') return 0;
  const bool isControl = kControlShift <= text[1] && text[1] < kControlShift + ' ';
  if (!isControl && text[1] != ' ') return 0;
  result += isControl ? static_cast<char>(text[1] - kControlShift) : '^';
  return 2;
}

// `take` appends what the escape at the start of a text stands for and gives its length, or 0 when there is none.
std::string resolveEscapes(std::string_view text, auto take) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const std::size_t used = take(text, result);
    if (used == 0) result += text.front();
    text.remove_prefix(std::max<std::size_t>(used, 1));
  }
  return result;
}

}  // namespace

std::string decodeFile(std::string bytes, std::vector<std::string>& notes) {
  const bool isMarked = bytes.starts_with(kByteOrderMark);
  if (isMarked) bytes.erase(0, kByteOrderMark.size());
  const Declaration declared = isMarked ? Declaration() : readDeclaration(bytes);
  const std::string encoding = isMarked ? "UTF-8" : encodingOf(bytes, declared);
  if (isAscii(bytes)) {
    // Every code page that a drawing may declare leaves ASCII as it is.
  } else if (encoding == "UTF-8") {
    if (!kdutIsUtf8(bytes)) bytes = kdutToUtf8(bytes, "UTF-8");
  } else if (auto decoded = kdutToUtf8IfClean(bytes, encoding.c_str())) {
    bytes = std::move(*decoded);
  } else if (kdutIsUtf8(bytes)) {
    // Some converters write UTF-8 and leave the code page that they found.
    notes.push_back(
        fmt::format("图形声明的代码页为 {}，但其中的文字是 UTF-8 编码，已按 UTF-8 读取。", declared.codePage));
  } else {
    bytes = kdutToUtf8(bytes, encoding.c_str());
  }
  if (bytes.find(kUnicodeEscape) == std::string::npos) return bytes;

  // Names in records that are saved back unchanged must still match those in the tables. Escapes of ASCII characters
  // stay, since one of them may be a line end.
  return resolveEscapes(bytes, [](std::string_view rest, std::string& result) {
    return takeUnicodeEscape(rest, kFirstNonAscii, result);
  });
}

std::string escapeText(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^') {
      value += "^ ";
    } else if (static_cast<unsigned char>(c) < ' ') {
      value += {'^', static_cast<char>(c + kControlShift)};
    } else if (escapedUnit(text.substr(i))) {
      value += "\\U+005C";
    } else {
      value += c;
    }
  }
  return kdutIsUtf8(value) ? value : kdutToUtf8(value, "UTF-8");
}

std::string unescapeText(std::string_view value) {
  if (value.find_first_of("^\\") == std::string_view::npos) return std::string(value);
  return resolveEscapes(value, [](std::string_view rest, std::string& result) {
    return rest.front() == '^' ? takeCaretEscape(rest, result) : takeUnicodeEscape(rest, 0, result);
  });
}

}  // namespace dxf
