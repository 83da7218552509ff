// For tests of the window's own parts, which bring their commands and dialogs with them.
#pragma once

#include "korvo/editor/commands.h"
#include "korvo/ui/dialog.h"
#include "tests/support/window_test.h"

class DialogTest : public WindowTest {
 protected:
  ~DialogTest() override { kdedCommandStack().removeGroup("test"); }

  static void AddCommand(const std::string& name, std::function<void()> handler) {
    ASSERT_TRUE(kdedCommandStack().addCommand({"test", name, name, 0, std::move(handler)}));
  }

  // Opens the dialog from a command, and plays the script in it.
  std::string PlayIn(CKfUiDialog& dialog, const std::string& script) {
    AddCommand("SHOW", [&] { accepted_ = dialog.doModal(); });
    const std::string printed = Play("SHOW\n" + script.substr(script.starts_with('\n')));
    kdedCommandStack().removeCommand("test", "SHOW");
    return printed.substr(printed.find('\n') + 1);  // after the command's echo
  }

  std::optional<bool> accepted_;
};
