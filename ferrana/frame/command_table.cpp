#include "ferrana/frame/command_table.h"

#include "korvo/editor/commands.h"

namespace {

constexpr char kCommandGroup[] = "TQTramora_2013";

struct Command {
  const char* name;
  void (*handler)();
};

constexpr Command kCommands[] = {
    {"dttest", [] {}},  // answers whether the plug-in is loaded, and does nothing
};

}  // namespace

void RegisterCommands() {
  for (const auto& [name, handler] : kCommands)
    kdedCommandStack().addCommand({kCommandGroup, name, name, KdCommandFlag::Transparent, handler});
}

void RemoveCommands() {
  for (const auto& command : kCommands) kdedCommandStack().removeCommand(kCommandGroup, command.name);
}
