// A window with commands of the test's own, and the keys and clicks that the script language has no words for.
#pragma once

#include <functional>
#include <initializer_list>

#include "korvo/database/curves.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/input.h"
#include "tests/support/window_test.h"

class QImage;

class EditorTest : public WindowTest {
 protected:
  ~EditorTest() override { kdedCommandStack().removeGroup("Test"); }

  static void AddCommand(const std::string& name, std::function<void()> handler, int flags = 0);
  static KdDbObjectId AddLine(const KdGePoint3d& start, const KdGePoint3d& end);
  static KdApDocManager& Manager() { return *kdDocManagerPtr(); }
  std::size_t EntityCount() const { return Drawing().modelSpace().entities().size(); }

  // Takes each step once the program is idle or prompts, and then cancels a command that still waits.
  void Perform(std::initializer_list<std::function<void()>> steps);

  // Key by key, to whatever has the focus; a line feed is Enter.
  static void Type(std::string_view keys);
  // A key or a shortcut, by its name: "Ctrl+Z".
  static void Press(const char* key);
  static void Move(const KdGePoint3d& point);
  static void Click(const KdGePoint3d& point, bool withShift = false);
  static void ClickTab(int tab);

  // The canvas as it is on the screen, without painting it for the purpose.
  static QImage Screen();
  // Whether anything is drawn within two pixels of the point.
  static bool ShowsSomethingAt(const KdGePoint3d& point);
};
