// The prompts, messages and words of the string table, by name.
#pragma once

#include <string>

enum class Str {
#define FERRANA_STRING(name, number, text) name = number,
#include "res/ferrana/strings.inc"
#undef FERRANA_STRING
};

std::string Text(Str id);
