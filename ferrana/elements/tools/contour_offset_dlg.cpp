/*
 * Leads the user through picking a line, a start, an end and a contour, then lists, previews and
 * shows the offsets. Picks are only stored until the contour is chosen; that step reads the form
 * and builds the records. The preview fills in their points and distances, so the data view shows
 * computed offsets only after it.
 */
#include "ferrana/elements/tools/contour_offset_dlg.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/cadutil/view.h"
#include "ferrana/elements/list/list_editor.h"
#include "ferrana/model/data_server.h"
#include "ferrana/model/limits.h"
#include "korvo/editor/input.h"

namespace {

bool IsPolyline(KdDbObjectId id) { return !GetPolylineShape(id).vertices().empty(); }

// Without plane data the polyline is measured as it is drawn.
Alignment LineOf(KdDbObjectId id) {
  const CPlaneDataSvr plane(OpenMode::Read);
  return ContourLine(plane ? plane.get() : nullptr, GetPolylineShape(id));
}

}  // namespace

CContourOffsetDlg::CContourOffsetDlg() : ToolDialog(563, "轮廓偏距") {
  form().number(117, "起点里程:", start_.stake).setRange(-kMaxStake, kMaxStake);
  form().number(118, "计算步长:", step_);
  form().button(242, "1.选择线路", [this] { OnBnClickedSelectLine(); });
  form().button(194, "2.选择计算起点", [this] { OnBnClickedPickStart(); });
  form().button(195, "3.选择计算终点", [this] { OnBnClickedPickEnd(); });
  form().button(193, "4.选择轮廓线", [this] { OnBnClickedSelectContour(); });
  form().button(198, "5.里程数据编辑", [this] { OnBnClickedEditStakes(); });
  form().button(196, "6.计算并预览轮廓偏距", [this] { OnBnClickedPreview(); });
  form().button(197, "7.查看轮廓偏距数据", [this] { OnBnClickedViewData(); });
}

void CContourOffsetDlg::PickEntity(std::string_view prompt, KdDbObjectId& id) {
  const EditorInput input(*this);
  if (const auto pick = kdedEntSel(prompt)) id = pick->id;
}

void CContourOffsetDlg::PickPoint(std::string_view prompt, KdGePoint3d& point) {
  const EditorInput input(*this);
  // A cancelled prompt gives no value, and the former point is put back.
  point = kdedGetPoint(prompt).value_or(point);
}

void CContourOffsetDlg::OnBnClickedSelectContour() {
  PickEntity("\n请选择轮廓多线段:", contourId_);
  // Cleared before anything can fail, so records of an earlier contour never remain after a
  // refused form, shape or step.
  offsetPoints_.clear();
  if (readValues()) BuildStakeList();
}

void CContourOffsetDlg::BuildStakeList() {
  if (!IsPolyline(lineId_)) return kdutPrintf("\n 你选择的线路不是多线段，请把线路变成或者描成多线段！");
  if (!IsPolyline(contourId_)) return kdutPrintf("\n 你选择的轮廓不是多线段，请把轮廓变成或者描成多线段！");

  const Alignment line = LineOf(lineId_);
  const auto from = line.DistanceAt(startPick_), to = line.DistanceAt(endPick_);
  // Both picks must have a distance on the line; otherwise the list stays empty and
  // start_.distance keeps its former value.
  if (!from || !to) return;
  start_.distance = *from;
  if (auto stakes = ContourStakes(start_, *to, step_))
    offsetPoints_ = std::move(*stakes);
  else
    RefuseStep();
}

void CContourOffsetDlg::OnBnClickedPreview() {
  if (!IsPolyline(lineId_) || !IsPolyline(contourId_)) return;
  const KdGeCurve contour = GetPolylineShape(contourId_);
  const Alignment line = LineOf(lineId_);

  const EditorInput input(*this);
  KdDbObjectIdArray previewIds;
  const Pen pen = Pen(previewIds).WithColor(KdColor::Red);
  // Records are updated in place, which is what the data view later shows. One whose normal misses
  // the contour keeps its former values and gets no line.
  for (COffsetPoint& record : offsetPoints_)
    if (ComputeOffset(record, line, contour, start_)) pen.Line(record.position, record.OffsetPoint());
  // The preview lines are temporary: their ids were collected by the pen and are handed over here
  // for erasing.
  ViewAndErase(previewIds);
}

// The dialog's own records are edited, so added or changed chainages are used by the next preview.
// Another contour pick replaces them.
void CContourOffsetDlg::OnBnClickedEditStakes() { RunCmnListDlg(offsetPoints_, ElementKind::OffsetPoint); }

// Works on a copy, so sorting for display leaves the order of offsetPoints_ alone.
void CContourOffsetDlg::OnBnClickedViewData() { ViewElementList(offsetPoints_, ElementKind::OffsetPoint); }
