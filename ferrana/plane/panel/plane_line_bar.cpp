/*
 * Owns the one docked bar and passes selections and reloads to its panel, with empty answers while
 * there is no bar.
 */
#include "ferrana/plane/panel/plane_line_bar.h"

#include "ferrana/cadutil/strings.h"

std::unique_ptr<CPlaneLineDockBar> g_pPlaneLineBar;

CPlaneLineDockBar::CPlaneLineDockBar() : FerranaDockBar(Text(Str::PlaneBarTitle)) { setPanel(panel); }

PanelSelection CPlaneLineDockBar::GetCurSelection() {
  return g_pPlaneLineBar ? g_pPlaneLineBar->panel.Selection() : PanelSelection{-1, PanelLineIndex::None, -1};
}

std::string CPlaneLineDockBar::GetCurLineName() {
  return g_pPlaneLineBar ? g_pPlaneLineBar->panel.Fields().lineName : "";
}

void UpdatePlaneLineBar(const PanelSelection& selection, BarVisibility visibility) {
  if (PresentBar(g_pPlaneLineBar, visibility)) g_pPlaneLineBar->panel.RefreshPanel(selection);
}

void RefreshPlaneLineBar() {
  // The selection is read before RefreshPanel runs, because that empties the lists from which it
  // comes.
  if (g_pPlaneLineBar) g_pPlaneLineBar->panel.RefreshPanel(CPlaneLineDockBar::GetCurSelection());
}
