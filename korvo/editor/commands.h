// The command stack. A command runs with its document locked for writing, and all that it changes is one undo step.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "korvo/geometry/point.h"

namespace KdCommandFlag {
inline constexpr int Transparent = 1;  // typed after "'", it runs while another command waits for input
inline constexpr int UsePickSet = 2;   // it takes the entities that were selected before it started
}  // namespace KdCommandFlag

struct KdEdCommand {
  std::string group, globalName, localName;
  int flags = 0;
  std::function<void()> handler;
};

class KdEdCommandStack {
 public:
  // False when the name is taken.
  bool addCommand(KdEdCommand command);
  bool removeCommand(std::string_view group, std::string_view globalName);
  void removeGroup(std::string_view group);

  // Ignores case and any leading "_" and ".".
  const KdEdCommand* find(std::string_view name) const;
  // In the order in which they were added.
  const std::vector<KdEdCommand>& commands() const { return commands_; }

 private:
  std::vector<KdEdCommand> commands_;
};

KdEdCommandStack& kdedCommandStack();

// Runs a command at once, inside the running one, with these answers to its prompts:
//   kdedCommand("_.UNDO", {"M"});  kdedCommand("_.zoom", {"window", corner1, corner2});
// A prompt for which no answer is left is cancelled. False when there is no such command.
using KdEdAnswer = std::variant<std::string, KdGePoint3d>;
bool kdedCommand(std::string_view name, std::initializer_list<KdEdAnswer> answers = {});
