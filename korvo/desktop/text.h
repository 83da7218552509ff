// Texts are UTF-8 inside the program. These functions convert at its edges, and read and print numbers with "."
// whatever the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

bool kdutIsUtf8(std::string_view bytes);

// `encoding` is an iconv name such as "GB18030". What cannot be converted becomes U+FFFD, or "?" on the way out.
std::string kdutToUtf8(std::string_view bytes, const char* encoding);
std::string kdutFromUtf8(std::string_view text, const char* encoding);
// None when some bytes are no text of that encoding.
std::optional<std::string> kdutToUtf8IfClean(std::string_view bytes, const char* encoding);

// The contents of a text file of unknown origin: UTF-8 when valid, else GB18030; a byte-order mark is dropped.
std::string kdutDecodeText(std::string_view bytes);

// Invalid bytes become U+FFFD.
std::u32string kdutCodePoints(std::string_view text);
void kdutAppendUtf8(std::string& text, char32_t codePoint);

// Lines end with LF or CR LF; a final line end starts no further line.
std::vector<std::string> kdutSplitLines(std::string_view text);
std::string_view kdutTrim(std::string_view text);
std::string kdutReplaceAll(std::string_view text, std::string_view what, std::string_view with);

// Case is that of the ASCII letters.
std::string kdutUpperCase(std::string_view text);
bool kdutEqualNoCase(std::string_view a, std::string_view b);

// The whole text, blanks around it aside, must be one finite number.
std::optional<double> kdutParseReal(std::string_view text);
std::optional<int> kdutParseInt(std::string_view text);

// The number that the text starts with after any blanks, or 0: "3abc" is 3. The real is 0 for "nan" and "inf" too;
// the whole number saturates.
double kdutLeadingReal(std::string_view text);
int kdutLeadingInt(std::string_view text);

// The shortest text without an exponent that reads back as the same number; never "-0".
std::string kdutFormatReal(double value);
