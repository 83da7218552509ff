#include "korvo/database/text_codes.h"

#include "korvo/desktop/text.h"

namespace {

constexpr std::string_view kCodePrefix = "%%";
constexpr std::size_t kCharacterNumberDigits = 3;

// Appends what the code after "%%" stands for, and answers its length.
std::size_t resolvePercentCode(std::string_view code, std::string& plain) {
  static constexpr struct {
    std::string_view letters, sign;
  } kCodes[] = {{"dD", "°"}, {"pP", "±"}, {"cC", "Ø"}, {"%", "%"}, {"uUoOkK", ""}};
  for (const auto& [letters, sign] : kCodes) {
    if (code.empty() || letters.find(code[0]) == letters.npos) continue;
    plain += sign;
    return 1;
  }
  const auto digits = code.substr(0, kCharacterNumberDigits);
  if (digits.size() == kCharacterNumberDigits && digits.find_first_not_of("0123456789") == digits.npos) {
    kdutAppendUtf8(plain, kdutLeadingInt(digits));
    return digits.size();
  }
  plain += kCodePrefix;
  return 0;
}

// Appends what the code after a backslash shows, and answers its length. `end` is where the first ";" in it lies.
std::size_t resolveFormatCode(std::string_view code, std::size_t end, std::string& plain) {
  const auto isOneOf = [&](std::string_view letters) { return !code.empty() && letters.find(code[0]) != letters.npos; };
  if (isOneOf("ACcFfHpQSTW") && end != code.npos) {
    // A stack, "\S1^2;", is shown as a fraction on the line.
    if (code[0] == 'S')
      for (const char c : code.substr(1, end - 1)) plain += c == '^' || c == '#' ? '/' : c;
    return end + 1;
  }
  if (isOneOf("PNX")) {
    plain += '\n';
  } else if (isOneOf("~")) {
    plain += "\u00A0";
  } else if (isOneOf("\\{}")) {
    plain += code[0];
  } else if (!isOneOf("LlOoKk")) {
    plain += '\\';
    return 0;
  }
  return 1;
}

}  // namespace

std::string kddbPlainText(std::string_view text) {
  std::string plain;
  for (auto at = text.find(kCodePrefix); at != text.npos; at = text.find(kCodePrefix)) {
    plain += text.substr(0, at);
    text.remove_prefix(at + kCodePrefix.size());
    text.remove_prefix(resolvePercentCode(text, plain));
  }
  plain += text;
  return plain;
}

std::string kddbPlainMText(std::string_view contents) {
  std::string plain;
  // One search for a ";" serves every code before it, so that a text of many codes takes linear time.
  std::size_t semicolon = 0;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c == '\\') {
      if (semicolon <= i) semicolon = contents.find(';', i + 1);
      i += resolveFormatCode(contents.substr(i + 1), semicolon == contents.npos ? semicolon : semicolon - i - 1, plain);
    } else if (c != '{' && c != '}' && c != '\r')
      plain += c;
  }
  return kddbPlainText(plain);
}
