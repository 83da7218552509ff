#include "ferrana/profile/panel/vertical_line_bar.h"

#include "ferrana/cadutil/strings.h"

std::unique_ptr<CVerticalLineDockBar> g_pVerticalLineBar;

CVerticalLineDockBar::CVerticalLineDockBar() : FerranaDockBar(Text(Str::LayerVerticalCurveData)) { setPanel(panel); }

int CVerticalLineDockBar::GetCurNodeIndex() {
  return g_pVerticalLineBar ? g_pVerticalLineBar->panel.SelectedNode() : -1;
}

void UpdateVerticalLineBar(int nodeIndex, BarVisibility visibility) {
  if (PresentBar(g_pVerticalLineBar, visibility)) g_pVerticalLineBar->panel.FillNodeCombo(nodeIndex);
}

void RefreshVerticalLineBar() {
  if (g_pVerticalLineBar) g_pVerticalLineBar->panel.FillNodeCombo(CVerticalLineDockBar::GetCurNodeIndex());
}
