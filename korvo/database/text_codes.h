// The control codes inside texts, resolved for display.
#pragma once

#include <string>
#include <string_view>

// "%%d", "%%p", "%%c", "%%%" and "%%nnn" become their signs; the switches for underlining and the like are dropped.
std::string kddbPlainText(std::string_view text);

// The same for a multi-line text, whose formatting codes are dropped too. Line feeds part its lines.
std::string kddbPlainMText(std::string_view contents);
