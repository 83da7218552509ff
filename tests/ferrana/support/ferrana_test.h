// The fixture of commands, dialogs and panels: a user at the real window, with the linked-in plug-in started.
#pragma once

#include "ferrana/model/data_server.h"
#include "korvo/editor/plugin.h"
#include "tests/ferrana/support/drawing.h"
#include "tests/ferrana/support/routes.h"
#include "tests/support/window_test.h"

class FerranaTest : public WindowTest {
 protected:
  void LoadPlugins() override { ASSERT_TRUE(kdrxLoadModule("ferrana", kdrxEntryPoint)); }

  // Gives the drawing this route, drawn and selected in the plane-line panel.
  void StartWith(CPlaneRoute route, int index = 0);

  // The text of a control: "102.109" in a panel.
  std::string Shown(const std::string& controlId);
};
