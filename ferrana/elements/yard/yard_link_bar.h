// The docked panel that edits one yard link.
#pragma once

#include <memory>

#include "ferrana/elements/yard/yard_link_dlg.h"
#include "ferrana/ui/dock_bar.h"

class CYardLinkDockBar final : public FerranaDockBar {
 public:
  CYardLinkDockBar();

  CYardLinkDlg panel;
};

// Null until the bar is first needed, and again once the plug-in is unloaded.
extern std::unique_ptr<CYardLinkDockBar> g_pYardLinkBar;

// Shows the bar at the right edge, with the link that has this entity as a yard line, leg, arc or straight.
void ShowYardLinkBar(KdDbObjectId entity);
// The same after a rebuild: only the computed straight is read again, since the user may still be typing.
void ShowYardLinkBarRefresh(KdDbObjectId entity);

// Reads the shown link again, when there is a bar: after undo, or in another drawing.
void ReloadYardLinkBar();
