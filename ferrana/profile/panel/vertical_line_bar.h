// The docked vertical-line panel, which holds the designer's current grade-change point.
#pragma once

#include <memory>

#include "ferrana/profile/panel/vertical_line_dlg.h"
#include "ferrana/ui/dock_bar.h"

class CVerticalLineDockBar final : public FerranaDockBar {
 public:
  CVerticalLineDockBar();

  // -1 when there is no panel or no selection.
  static int GetCurNodeIndex();

  CVerticalLineDlg panel;
};

// Null until the bar is first needed, and again once the plug-in is unloaded.
extern std::unique_ptr<CVerticalLineDockBar> g_pVerticalLineBar;

// Reloads the panel from the current drawing, with this point selected. Unless it is to be hidden, a missing bar is
// created and shown.
void UpdateVerticalLineBar(int nodeIndex, BarVisibility visibility = BarVisibility::Keep);

// Reloads the panel, when there is one, and keeps its selection: for the end of a command that has changed the data.
void RefreshVerticalLineBar();
