#include "ferrana/elements/yard/yard_link_bar.h"

#include "ferrana/cadutil/strings.h"

std::unique_ptr<CYardLinkDockBar> g_pYardLinkBar;

CYardLinkDockBar::CYardLinkDockBar() : FerranaDockBar(Text(Str::PlaneBarTitle)) { setPanel(panel); }

void ShowYardLinkBar(KdDbObjectId entity) {
  PresentBar(g_pYardLinkBar, BarVisibility::Show);
  g_pYardLinkBar->panel.LoadLink(entity);
}

void ShowYardLinkBarRefresh(KdDbObjectId entity) {
  PresentBar(g_pYardLinkBar, BarVisibility::Show);
  g_pYardLinkBar->panel.UpdateStraightLength(entity);
}

void ReloadYardLinkBar() {
  if (g_pYardLinkBar) g_pYardLinkBar->panel.LoadLink(g_pYardLinkBar->panel.LinkId());
}
