// The fixture of the list editor and the element editors, which it opens from a command of its own.
#pragma once

#include "ferrana/elements/list/list_editor.h"
#include "korvo/editor/commands.h"
#include "korvo/ui/dialog.h"
#include "tests/ferrana/support/ferrana_test.h"

class ListTest : public FerranaTest {
 protected:
  // Plays the script in whatever `open` shows, and gives what it printed after the command's echo.
  std::string PlayIn(std::function<void()> open, const std::string& script) {
    kdedCommandStack().addCommand({"test", "SHOW", "SHOW", 0, std::move(open)});
    const std::string printed = Play("SHOW\n" + script.substr(script.starts_with('\n')));
    kdedCommandStack().removeGroup("test");
    return printed.substr(printed.find('\n') + 1);
  }

  std::string PlayInList(ElementList list, ElementKind kind, const std::string& script) {
    return PlayIn([&] { accepted_ = RunCmnListDlg(list, kind); }, script);
  }

  std::string PlayInDialog(CKfUiDialog&& dialog, const std::string& script) {
    return PlayIn([&] { accepted_ = dialog.doModal(); }, script);
  }

  std::optional<bool> accepted_;
};
