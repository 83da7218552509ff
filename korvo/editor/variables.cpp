/*
 * Keeps the system variables as integers in one table for the whole program, found by upper-cased
 * name.
 */
#include "korvo/editor/variables.h"

#include <map>

#include "korvo/desktop/text.h"
#include "korvo/editor/interpreter.h"

namespace {

using Variables = std::map<std::string, int>;

Variables initialVariables() { return {{"OSMODE", kAllSnaps}, {"DBLCLKEDIT", 1}}; }

Variables variables = initialVariables();

int* findVariable(std::string_view name) {
  const auto found = variables.find(kdutUpperCase(name));
  return found == variables.end() ? nullptr : &found->second;
}

}  // namespace

// Replaces the whole table, so pointers from findVariable() don't outlive this call.
void kdedResetVars() { variables = initialVariables(); }

std::optional<int> kdedGetVar(std::string_view name) {
  const int* variable = findVariable(name);
  return variable ? std::optional(*variable) : std::nullopt;
}

// Adds no variables: an unknown name returns false, and the window isn't refreshed.
bool kdedSetVar(std::string_view name, int value) {
  int* variable = findVariable(name);
  if (!variable) return false;
  *variable = value;
  kdedInterpreter().refreshWindow();
  return true;
}
