// The docked plane-line panel, which holds the designer's current route, line and point.
#pragma once

#include <memory>
#include <string>

#include "ferrana/plane/panel/plane_line_dlg.h"
#include "ferrana/ui/dock_bar.h"

class CPlaneLineDockBar final : public FerranaDockBar {
 public:
  CPlaneLineDockBar();

  // -1, None or an empty text when there is no panel or no selection.
  static PanelSelection GetCurSelection();
  static int GetCurRouteIndex() { return GetCurSelection().route; }
  static PanelLineIndex GetCurLineIndex() { return GetCurSelection().line; }
  static int GetCurNodeIndex() { return GetCurSelection().node; }
  static std::string GetCurLineName();

  CPlaneLineDlg panel;
};

// Null until the bar is first needed, and again once the plug-in is unloaded.
extern std::unique_ptr<CPlaneLineDockBar> g_pPlaneLineBar;

// Reloads the panel from the current drawing, with this selection. Unless it is to be hidden, a missing bar is created
// and shown.
void UpdatePlaneLineBar(const PanelSelection& selection, BarVisibility visibility = BarVisibility::Keep);

// Reloads the panel, when there is one, and keeps its selection: for the end of a command that has changed the data.
void RefreshPlaneLineBar();
