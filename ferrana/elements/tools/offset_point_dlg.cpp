/*
 * Edits a route's holes or piers and converts them in place between offsets and points.
 */
#include "ferrana/elements/tools/offset_point_dlg.h"

#include "ferrana/elements/list/list_editor.h"
#include "ferrana/elements/tools/offset_points.h"

COffsetPointProcessDlg::COffsetPointProcessDlg(CPlaneRoute& route, ElementKind kind)
    : ToolDialog(562, "里程-偏距-位置 互算"), route_(route), kind_(kind) {
  // Once set, modified_ stays set, even if a later edit is cancelled.
  form().button(244, "原始数据编辑", [this] {
    if (ManageElementList(Records(), kind_, &route_)) modified_ = true;
  });
  form().button(241, "由偏距算出点表", [this] { ConvertAndShow(PointsFromOffsets); });
  form().button(242, "由点表算出偏距", [this] { ConvertAndShow(OffsetsFromPoints); });
}

// The conversion writes to the route's own records before the read-only list shows them.
void COffsetPointProcessDlg::ConvertAndShow(Conversion& convert) {
  convert(route_, Records());
  RunReadOnlyListDlg(Records(), kind_, &route_);
}
