// From a file's bytes to UTF-8, and the escapes by which one line holds any text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dxf {

inline constexpr std::string_view kVersionVariable = "$ACADVER", kCodePageVariable = "$DWGCODEPAGE";
// R2007, the first version whose files are UTF-8. Versions compare as texts.
inline constexpr std::string_view kFirstUtf8Version = "AC1021";

// The whole file in UTF-8, by the version and the code page that its header gives. A file whose texts are UTF-8
// although its code page says otherwise is read as UTF-8, and a note says so.
std::string decodeFile(std::string bytes, std::vector<std::string>& notes);

// "^J" stands for a line feed, "^ " for a caret and "\U+4E2D" for that character.
std::string escapeText(std::string_view text);
std::string unescapeText(std::string_view value);

}  // namespace dxf
