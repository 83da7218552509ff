#include "ferrana/profile/commands/sheet_commands.h"

#include "ferrana/frame/command_guard.h"
#include "ferrana/profile/dialogs/vertical_cfg_dlg.h"
#include "ferrana/profile/dialogs/vertical_item_mng_dlg.h"
#include "ferrana/profile/panel/current_node.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/documents.h"

namespace {

constexpr double kViewReach = 20;  // around a found point, in radii of its circle

bool EditSettings() {
  const CVerticalConfigSvr config(OpenMode::Write);
  return config && CVerticalCfgDlg(*config).doModal();
}

}  // namespace

// The plan is found by the profile's file name, so there is nothing to refresh without one.
void RefreshVerticalLine() {
  if (!BeginProfileCommand()) return;
  const bool hasFile = !kdDocManagerPtr()->currentDocument()->path().empty();
  if (const CVerticalDataSvr profile(OpenMode::Write); profile && hasFile) {
    profile->UpdateFromPlane();
    profile->Redraw();
  }
  UpdateVerticalLineBar(hasFile ? CVerticalLineDockBar::GetCurNodeIndex() : 0);
  kdedCommand("_.zoom", {"a"});
}

// Unlike the other commands it says nothing in a drawing that is no profile.
void ShowVerticalLineBar() {
  if (CanRunCommand() && IsProfile(GetDataKind())) UpdateVerticalLineBar(0, BarVisibility::Show);
}

void FindVerticalNode() {
  if (!BeginProfileCommand()) return;
  const CurrentNode current(OpenMode::Read, CVerticalLineDockBar::GetCurNodeIndex());
  if (!current) return;
  const auto window = KdGeExtents::around(current.OnSheet(), kViewReach * current.Config().GetNodeCircleRadius());
  kdedCommand("_.zoom", {"window", window.minPoint(), window.maxPoint()});
}

void VerticalLineCfg() {
  if (BeginProfileCommand() && EditSettings()) RefreshVerticalLine();
}

void VerticaItemMng() {
  if (!BeginProfileCommand()) return;
  const CVerticalDataSvr profile(OpenMode::Write);
  if (profile && CVerticalItemMngDlg(profile->bands).doModal()) profile->Redraw();
}
