// Measures from one polyline of any drawing to another. Its results live only as long as the dialog.
#pragma once

#include <string_view>
#include <vector>

#include "ferrana/elements/tools/contour_offset.h"
#include "ferrana/elements/tools/tool_dialog.h"

class CContourOffsetDlg final : public ToolDialog {
 public:
  CContourOffsetDlg();

 private:
  void OnBnClickedSelectLine() { PickEntity("\n请选择线路多线段:", lineId_); }
  void OnBnClickedPickStart() { PickPoint("\n请选取计算起点:", startPick_); }
  void OnBnClickedPickEnd() { PickPoint("\n请选取计算终点:", endPick_); }
  void OnBnClickedSelectContour();
  void OnBnClickedEditStakes();
  void OnBnClickedPreview();
  void OnBnClickedViewData();

  // Without an answer, the former pick stays.
  void PickEntity(std::string_view prompt, KdDbObjectId& id);
  void PickPoint(std::string_view prompt, KdGePoint3d& point);
  void BuildStakeList();

  KdDbObjectId lineId_, contourId_;
  KdGePoint3d startPick_, endPick_;
  ContourStart start_;  // with the step, as of the last contour pick
  double step_ = 10;
  std::vector<COffsetPoint> offsetPoints_;
};
