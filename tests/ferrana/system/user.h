// A user who looks at the window before each step, where a script is written beforehand. The steps are lines of the
// script language all the same.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "korvo/editor/prompt.h"

class KdApplication;
class QWidget;

// A control that a user can reach, under the name that a script knows it by.
struct ControlInSight {
  enum class Kind { Button, Toggle, Field, Choice, List };

  Kind kind;
  std::string name;
  std::vector<std::string> texts;  // a button's caption, a field's text, or the entries of a drop-down or a tab control
  int rows = 0, columns = 0;       // of a list
};

// What the program waits for.
struct Question {
  enum class Kind { Command, Prompt, Dialog, File };

  Kind kind = Kind::Command;
  std::string text;  // the prompt, the title or the message
  KdEdPrompt::Kind promptKind = {};
  std::vector<ControlInSight> controls;  // of the dialog; between commands, of the panels
};

using NextLine = std::function<std::optional<std::string>(const Question&)>;

// Plays the lines that `next` gives until it gives none, and then presses Esc until no command runs. A line that cannot
// be played is left out. The test fails when an internal error ends a command, or Esc does not. Windows are not
// repainted meanwhile.
void ActAsUser(KdApplication& application, const NextLine& next);
