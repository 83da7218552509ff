// The check of a scale that the user has typed.
#pragma once

#include <string_view>

// A ratio of two positive numbers by which sizes can be multiplied, or a text without a colon, which stands for 1:1000.
bool IsUsableScale(std::string_view scale);
