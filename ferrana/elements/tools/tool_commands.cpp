#include "ferrana/elements/tools/tool_commands.h"

#include "ferrana/elements/commands/element_picks.h"
#include "ferrana/elements/list/list_editor.h"
#include "ferrana/elements/tools/contour_offset_dlg.h"
#include "ferrana/elements/tools/offset_point_dlg.h"
#include "ferrana/elements/tools/stake_add_dlg.h"

namespace {

// What the tool computes into the route stays only together with a confirmed edit.
template <class Dialog>
void RunRouteTool(auto... arguments) {
  EditChosenRoute([&](CPlaneRoute& route) {
    EditUnderUndoMark([&] {
      Dialog dialog(route, arguments...);
      dialog.doModal();
      return dialog.IsModified();
    });
  });
}

}  // namespace

void StakeAddMng() { RunRouteTool<CStakeAddProcessDlg>(); }
void HoleMng() { RunRouteTool<COffsetPointProcessDlg>(ElementKind::Hole); }
void PierMng() { RunRouteTool<COffsetPointProcessDlg>(ElementKind::Pier); }

void ContourOffset() { CContourOffsetDlg().doModal(); }
