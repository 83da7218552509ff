/*
 * Maps an id to its text through cases generated from the string table.
 */
#include "ferrana/cadutil/strings.h"

std::string Text(Str id) {
  switch (id) {
#define FERRANA_STRING(name, number, text) \
  case Str::name:                          \
    return text;
#include "res/ferrana/strings.inc"
#undef FERRANA_STRING
  }
  return {};
}
