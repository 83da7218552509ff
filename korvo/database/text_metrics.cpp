// The fixed widths of characters, in text heights.
#include <algorithm>
#include <array>

#include "korvo/database/texts.h"
#include "korvo/desktop/text.h"

namespace {

constexpr double kWideAdvance = 1, kOrdinaryAdvance = 0.62, kDegreeAdvance = 0.45;
constexpr char32_t kAsciiEnd = 0x80, kNoBreakSpace = 0xA0, kDegreeSign = 0xB0;
// From the general punctuation on, Chinese fonts draw every sign in a full square.
constexpr char32_t kFirstWide = 0x2010;

constexpr auto kAsciiAdvances = [] {
  constexpr struct {
    std::string_view characters;
    double advance;
  } kWidths[] = {{"!',.:;`|ijl", 0.3}, {" \t\"()-/I[\\]fJrt{}", 0.42}, {"ABCDGHKNOQRUVX&", 0.74}, {"%@MWmw", 0.95}};
  std::array<double, kAsciiEnd> advances{};
  std::fill(advances.begin() + ' ', advances.end(), kOrdinaryAdvance);
  for (const auto& [characters, advance] : kWidths)
    for (const char c : characters) advances[c] = advance;
  return advances;
}();

}  // namespace

double kddbGlyphAdvance(char32_t codePoint) {
  if (codePoint < kAsciiEnd) return kAsciiAdvances[codePoint];
  if (codePoint == kNoBreakSpace) return kAsciiAdvances[' '];
  if (codePoint == kDegreeSign) return kDegreeAdvance;
  return codePoint < kFirstWide ? kOrdinaryAdvance : kWideAdvance;
}

double kddbTextAdvance(std::string_view text) {
  // Most texts are figures, which need no decoding.
  double advance = 0;
  for (; !text.empty() && static_cast<unsigned char>(text[0]) < kAsciiEnd; text.remove_prefix(1))
    advance += kAsciiAdvances[text[0]];
  if (text.empty()) return advance;
  for (const auto codePoint : kdutCodePoints(text)) advance += kddbGlyphAdvance(codePoint);
  return advance;
}
