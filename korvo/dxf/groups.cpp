#include "korvo/dxf/groups.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "korvo/database/largest_real.h"
#include "korvo/dxf/encoding.h"

namespace dxf {
namespace {

constexpr Handle kLargestHandle = Handle{1} << 62;

// Not every double is a whole double of degrees, so angles are converted with the spare bits of a long double.
constexpr long double kRadiansPerDegree = std::numbers::pi_v<long double> / 180;

std::string_view withoutBlanks(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return value;
}

template <class Number>
std::optional<Number> parseNumber(std::string_view value, auto... base) {
  value = withoutBlanks(value);
  if (value.starts_with('+')) value.remove_prefix(1);
  Number number{};
  const char* end = value.data() + value.size();
  const auto parsed = std::from_chars(value.data(), end, number, base...);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return number;
}

}  // namespace

bool isPointer(int code) {
  return (330 <= code && code <= 369) || (390 <= code && code <= 399) || code == 480 || code == 481 ||
         code == Code::ExtraPointer;
}

const Group* findGroup(Groups groups, int code) {
  const auto found = std::ranges::find(groups, code, &Group::code);
  return found == groups.end() ? nullptr : &*found;
}

std::optional<double> parseReal(std::string_view value) {
  const auto number = parseNumber<double>(value);
  return number && std::abs(*number) <= kLargestReal ? number : std::nullopt;
}

std::optional<int> parseInteger(std::string_view value) {
  if (const auto number = parseNumber<int>(value)) return number;
  // Some programs write every number as a real.
  const auto real = parseReal(value);
  if (!real || std::abs(*real) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*real);
}

std::optional<double> parseAngle(std::string_view value) {
  const auto degrees = parseNumber<long double>(value);
  if (!degrees || !(std::abs(*degrees) <= kLargestReal)) return std::nullopt;
  return static_cast<double>(*degrees * kRadiansPerDegree);
}

Handle parseHandle(std::string_view value) {
  const Handle handle = parseNumber<Handle>(value, 16).value_or(0);
  return handle <= kLargestHandle ? handle : 0;
}

std::string_view GroupScanner::nextLine() {
  const char* begin = text_.data() + position_;
  const char* const stop = text_.data() + text_.size();
  const char* end = begin == stop ? stop : static_cast<const char*>(std::memchr(begin, '\n', stop - begin));
  if (!end) end = stop;
  position_ = std::min(static_cast<std::size_t>(end - text_.data()) + 1, text_.size());
  while (end != begin && end[-1] == '\r') --end;
  return {begin, end};
}

// Most code lines are a few digits after blanks; these are read without looking twice. Any other is read as a number.
std::optional<int> GroupScanner::nextCode() {
  constexpr int kMostDigits = 9;
  const char* const start = text_.data() + position_;
  const char* const stop = text_.data() + text_.size();
  const char* c = start;
  while (c != stop && (*c == ' ' || *c == '\t')) ++c;
  int code = 0, digits = 0;
  for (; c != stop && '0' <= *c && *c <= '9' && digits < kMostDigits; ++c, ++digits) code = code * 10 + (*c - '0');
  if (digits && c != stop && *c == '\r') ++c;
  if (!digits || c == stop || *c != '\n') return parseNumber<int>(nextLine());
  position_ += c + 1 - start;
  return code;
}

std::optional<Group> GroupScanner::next() {
  while (true) {
    groupStart_ = position_;
    const auto code = nextCode();
    if (!code || atEnd()) return std::nullopt;
    const std::string_view value = nextLine();
    if (*code != Code::Comment) return Group{*code, *code == Code::Type ? withoutBlanks(value) : value};
  }
}

std::vector<Group> splitGroups(std::string_view text) {
  std::vector<Group> groups;
  GroupScanner scanner(text);
  while (const auto group = scanner.next()) groups.push_back(*group);
  return groups;
}

namespace {

constexpr std::size_t kCodeWidth = 3;

// A code's line, its number at the right of three places as the format's own programs write it.
struct CodeLine {
  char text[kCodeWidth + std::numeric_limits<int>::digits10 + 3] = "   ";
  std::size_t size = 0;

  constexpr CodeLine() = default;
  explicit constexpr CodeLine(int code) {
    char digits[std::numeric_limits<int>::digits10 + 2] = {};
    std::size_t count = 0;
    const bool isNegative = code < 0;
    for (unsigned rest = isNegative ? 0U - static_cast<unsigned>(code) : static_cast<unsigned>(code); rest || !count;
         rest /= 10)
      digits[count++] = static_cast<char>('0' + rest % 10);
    if (isNegative) digits[count++] = '-';
    const std::size_t start = kCodeWidth - std::min(kCodeWidth, count);
    for (std::size_t i = 0; i < count; ++i) text[start + i] = digits[count - 1 - i];
    text[start + count] = '\n';
    size = start + count + 1;
  }
};

// Those of the codes that the format defines, made once: a save writes tens of millions of them.
constexpr int kDefinedCodes = 1072;
constexpr auto kCodeLines = [] {
  std::array<CodeLine, kDefinedCodes> lines;
  for (int code = 0; code < kDefinedCodes; ++code) lines[code] = CodeLine(code);
  return lines;
}();

}  // namespace

// A draft's parts are written a group at a time into texts that start empty: they get room for a few dozen groups at
// once, and twice what they had each time after that, instead of growing by the few bytes of each group.
void GroupWriter::raw(int code, std::string_view value) {
  constexpr std::size_t kFirstRoom = 512;
  const bool isDefined = 0 <= code && code < kDefinedCodes;
  const CodeLine line = isDefined ? kCodeLines[code] : CodeLine(code);
  const std::size_t size = line.size + value.size() + 1;
  if (bytes_.capacity() - bytes_.size() < size)
    bytes_.reserve(std::max({kFirstRoom, 2 * bytes_.capacity(), bytes_.size() + size}));
  bytes_.append(line.text, line.size).append(value).push_back('\n');
}

void GroupWriter::text(int code, std::string_view value) { raw(code, escapeText(value)); }

void GroupWriter::integer(int code, int value) { raw(code, fmt::format_int(value).c_str()); }

// A single number that is not finite would make other programs refuse the whole file. The format is compiled: a save
// writes millions of numbers, and reading the format at each took a third of their time.
void GroupWriter::real(int code, double value) {
  char digits[32];  // the longest is 24
  raw(code, {digits, fmt::format_to(digits, FMT_COMPILE("{}"), std::isfinite(value) ? value : 0.0)});
}

void GroupWriter::angle(int code, double radians) {
  if (!std::isfinite(radians)) radians = 0;
  const long double degrees = radians / kRadiansPerDegree;
  const std::string brief = fmt::format("{:.15g}", static_cast<double>(degrees));
  raw(code, parseAngle(brief) == radians ? brief : fmt::format("{:.19g}", degrees));
}

void GroupWriter::planPoint(int code, const KdGePoint3d& value) {
  real(code, value.x);
  real(code + Code::NextAxis, value.y);
}

void GroupWriter::point(int code, const KdGePoint3d& value) {
  planPoint(code, value);
  real(code + 2 * Code::NextAxis, value.z);
}

std::string handleText(Handle handle) {
  char digits[2 * sizeof handle];
  return {digits, fmt::format_to(digits, FMT_COMPILE("{:X}"), handle)};
}

void GroupWriter::handle(int code, Handle value) { raw(code, handleText(value)); }

}  // namespace dxf
