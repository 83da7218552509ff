/*
 * Keeps the registered commands in one list and runs them by name. Plug-ins and the host share a
 * single stack, which fills itself with the host's commands on first use. A lookup strips the
 * prefix and compares both names of each command, and the interpreter does the running.
 */
#include "korvo/editor/commands.h"

#include <algorithm>

#include "korvo/desktop/text.h"
#include "korvo/editor/host_commands.h"
#include "korvo/editor/interpreter.h"

bool KdEdCommandStack::addCommand(KdEdCommand command) {
  // Either name may clash with either name of another command. An empty local name finds nothing
  // and so never clashes.
  if (command.globalName.empty() || !command.handler || find(command.globalName) || find(command.localName))
    return false;
  commands_.push_back(std::move(command));
  return true;
}

bool KdEdCommandStack::removeCommand(std::string_view group, std::string_view globalName) {
  const auto isIt = [&](const KdEdCommand& command) {
    return kdutEqualNoCase(command.group, group) && kdutEqualNoCase(command.globalName, globalName);
  };
  return std::erase_if(commands_, isIt) > 0;
}

void KdEdCommandStack::removeGroup(std::string_view group) {
  std::erase_if(commands_, [&](const KdEdCommand& command) { return kdutEqualNoCase(command.group, group); });
}

const KdEdCommand* KdEdCommandStack::find(std::string_view name) const {
  // A name made up only of prefix characters finds nothing.
  const auto start = name.find_first_not_of("_.");
  if (start == name.npos) return nullptr;
  name.remove_prefix(start);
  const auto found = std::ranges::find_if(commands_, [&](const KdEdCommand& command) {
    return kdutEqualNoCase(command.globalName, name) || kdutEqualNoCase(command.localName, name);
  });
  // The pointer leads into the vector, so it holds only until a command is added or removed.
  return found == commands_.end() ? nullptr : &*found;
}

KdEdCommandStack& kdedCommandStack() {
  static KdEdCommandStack stack = [] {
    KdEdCommandStack host;
    kdedAddFileCommands(host);
    kdedAddEditCommands(host);
    return host;
  }();
  return stack;
}

bool kdedCommand(std::string_view name, std::initializer_list<KdEdAnswer> answers) {
  const auto* command = kdedCommandStack().find(name);
  if (command) kdedInterpreter().runWithAnswers(*command, answers);
  return command != nullptr;
}
