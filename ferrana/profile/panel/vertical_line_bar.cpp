#include "ferrana/profile/panel/vertical_line_bar.h"

#include "ferrana/cadutil/strings.h"

namespace {

constexpr int kNodeListId = 107;

}  // namespace

std::unique_ptr<CVerticalLineDockBar> g_pVerticalLineBar;

CVerticalLineDockBar::CVerticalLineDockBar() : FerranaDockBar(Text(Str::LayerVerticalCurveData)) { setPanel(panel); }

int CVerticalLineDockBar::GetCurNodeIndex() {
  return g_pVerticalLineBar ? g_pVerticalLineBar->panel.SelectedNode() : -1;
}

void UpdateVerticalLineBar(int nodeIndex, BarVisibility visibility) {
  if (PresentBar(g_pVerticalLineBar, visibility)) g_pVerticalLineBar->panel.FillNodeCombo(nodeIndex);
}

// An undo can take away the point that was selected, and the fields would go on showing it: the new end takes its
// place.
void RefreshVerticalLineBar() {
  if (!g_pVerticalLineBar) return;
  CVerticalLineDlg& panel = g_pVerticalLineBar->panel;
  const int index = panel.SelectedNode();
  panel.FillNodeCombo(index);
  const int count = panel.control(kNodeListId).itemCount();
  if (panel.SelectedNode() < 0 && index >= count && count > 0) panel.FillNodeCombo(count - 1);
}
