// UTF-8, and conversion from and to other encodings.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "korvo/desktop/cores.h"
#include "korvo/desktop/text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The first code point that needs 2, 3 and 4 bytes.
constexpr std::array<char32_t, 3> kLongerFrom = {0x80, 0x800, 0x10000};

bool isCharacter(char32_t codePoint) { return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF); }

// Takes one character off the front of a text that is not empty, or else one invalid byte.
std::optional<char32_t> takeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  // Only the first byte goes now, the others once the sequence has proved good, so that a failure
  // costs one byte.
  text.remove_prefix(1);
  if (lead < 0x80) return lead;

  const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead > 0xF7 || text.size() < following) return std::nullopt;
  // The more bytes follow, the fewer bits the first one holds: 5, 4 or 3. E4 B8 AD has 2
  // following, which gives 4, then 0x138, then 0x4E2D.
  char32_t codePoint = lead & (0x3F >> following);
  for (const char byte : text.substr(0, following)) {
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  // A code point written with more bytes than it needs is refused: C0 80 gives 0, below the 0x80
  // from which two bytes are due.
  if (codePoint < kLongerFrom[following - 1] || !isCharacter(codePoint)) return std::nullopt;
  text.remove_prefix(following);
  return codePoint;
}

// Owns an iconv descriptor. When iconv does not know the encodings, only ASCII gets through. What
// is left of the input shows the caller where convert stopped.
class Converter {
 public:
  Converter(const char* from, const char* to) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (isKnown()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Moves the front of `input` to `output`, up to the first thing that cannot be converted.
  void convert(std::string_view& input, std::string& output) {
    if (!isKnown()) return copyAscii(input, output);
    std::array<char, 4096> buffer;
    for (bool more = true; more;) {
      char *in = const_cast<char*>(input.data()), *out = buffer.data();
      size_t inLeft = input.size(), outLeft = buffer.size();
      // E2BIG means only that the buffer is full. Any other error ends the loop, with the input
      // starting at what could not be converted and the output before it kept.
      more = iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno == E2BIG;
      output.append(buffer.data(), out);
      input = {in, inLeft};
    }
  }

 private:
  bool isKnown() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  static void copyAscii(std::string_view& input, std::string& output) {
    for (; !input.empty() && (input.front() & 0x80) == 0; input.remove_prefix(1)) output += input.front();
  }

  iconv_t handle_;
};

}  // namespace

bool kdutIsUtf8(std::string_view bytes) {
  // A drawing is tens of megabytes, nearly all ASCII.
  const auto isAscii = [](unsigned char byte) { return byte < 0x80; };
  while (true) {
    bytes.remove_prefix(std::find_if_not(bytes.begin(), bytes.end(), isAscii) - bytes.begin());
    if (bytes.empty()) return true;
    if (!takeCodePoint(bytes)) return false;
  }
}

std::string kdutToUtf8(std::string_view bytes, const char* encoding) {
  Converter converter(encoding, "UTF-8");
  std::string text;
  // Each turn drops one byte, so the loop ends: 41 FF 42 in UTF-8 becomes A, U+FFFD, B.
  for (converter.convert(bytes, text); !bytes.empty(); converter.convert(bytes, text)) {
    bytes.remove_prefix(1);
    kdutAppendUtf8(text, kReplacement);
  }
  return text;
}

std::optional<std::string> kdutToUtf8IfClean(std::string_view bytes, const char* encoding) {
  Converter converter(encoding, "UTF-8");
  std::string text;
  converter.convert(bytes, text);
  return bytes.empty() ? std::optional(std::move(text)) : std::nullopt;
}

std::string kdutFromUtf8(std::string_view text, const char* encoding) {
  Converter converter("UTF-8", encoding);
  std::string bytes;
  for (converter.convert(text, bytes); !text.empty(); converter.convert(text, bytes)) {
    // A whole character goes, so one that the encoding lacks leaves one question mark, not one for
    // each of its bytes.
    takeCodePoint(text);
    std::string_view mark = "?";
    // The mark goes through the converter to come out in the target encoding, and is used up
    // there, hence a new one each turn.
    converter.convert(mark, bytes);
  }
  return bytes;
}

// Stretches of whole lines, converted on the cores. In UTF-8 and GB18030 a line end is never part of a character, and
// neither keeps a state from one character to the next, so the stretches come out as the whole would.
static std::string toUtf8ByLines(std::string_view bytes, const char* encoding) {
  constexpr std::size_t kStretch = 256 * 1024;  // bytes
  std::vector<std::string_view> stretches;
  while (bytes.size() > kStretch) {
    // Searching from kStretch on makes each stretch but the last longer than that. Without a line
    // end there, the rest stays in one stretch.
    const auto end = bytes.find('\n', kStretch);
    if (end == bytes.npos) break;
    stretches.push_back(bytes.substr(0, end + 1));
    bytes.remove_prefix(end + 1);
  }
  stretches.push_back(bytes);
  std::vector<std::string> texts(stretches.size());
  // With the usual piece size, up to 512 stretches would fall to the caller alone. Each call fills
  // its own elements of texts, so no lock is needed and the order is kept.
  kdutInPieces(
      stretches.size(), kdutThreadsFor(0),
      [&](std::size_t begin, std::size_t end) {
        for (auto i = begin; i < end; ++i) texts[i] = kdutToUtf8(stretches[i], encoding);
      },
      1);
  std::size_t size = 0;
  for (const auto& text : texts) size += text.size();
  std::string text;
  text.reserve(size);
  for (const auto& stretch : texts) text += stretch;
  return text;
}

std::string kdutDecodeText(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Bytes with the mark count as UTF-8 even when some are invalid; those become U+FFFD.
  const char* encoding = bytes.starts_with(kByteOrderMark) || kdutIsUtf8(bytes) ? "UTF-8" : "GB18030";
  std::string text = toUtf8ByLines(bytes, encoding);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

std::u32string kdutCodePoints(std::string_view text) {
  std::u32string codePoints;
  while (!text.empty()) codePoints += takeCodePoint(text).value_or(kReplacement);
  return codePoints;
}

void kdutAppendUtf8(std::string& text, char32_t codePoint) {
  constexpr std::array<char32_t, 4> kLeadBits = {0, 0xC0, 0xE0, 0xF0};
  if (!isCharacter(codePoint)) codePoint = kReplacement;
  // The count of limits at or below the code point is the number of bytes after the first. For
  // U+00B0 that is 1: 0xC0 | 2 gives C2, then 0x80 | 0x30 gives B0.
  auto following = std::ranges::upper_bound(kLongerFrom, codePoint) - kLongerFrom.begin();
  text += static_cast<char>(kLeadBits[following] | codePoint >> 6 * following);
  while (following-- > 0) text += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}
