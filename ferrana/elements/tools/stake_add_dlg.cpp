#include "ferrana/elements/tools/stake_add_dlg.h"

#include "ferrana/elements/list/list_editor.h"

CStakeAddProcessDlg::CStakeAddProcessDlg(CPlaneRoute& route)
    : ToolDialog(559, "里程加桩"),
      route_(route),
      lineStart_(route.right.startStake),
      lineEnd_(route.GetRightEndStake().value_or(lineStart_)),
      range_{.from = lineStart_, .to = lineEnd_} {
  AddRange();
  AddButtons();
}

void CStakeAddProcessDlg::AddRange() {
  const auto fields = form().row(), starts = fields.column(), ends = fields.column();
  starts.number(117, "起点里程：", lineStart_).setReadOnly();
  ends.number(108, "终点里程：", lineEnd_).setReadOnly();
  starts.number(234, "计算起点里程：", range_.from).setFocus();
  ends.number(235, "计算终点里程：", range_.to);
  starts.number(236, "计算步长：", range_.step);
}

void CStakeAddProcessDlg::AddButtons() {
  const auto buttons = form().row(), lists = buttons.column(), tables = buttons.column();
  lists.button(237, "查看数据【仅步长里程】", [this] {
    if (Generate()) ShowStakes(generated_);
  });
  lists.button(238, "编辑数据【仅里程加桩】", [this] {
    if (ManageElementList(route_.stakeAdditions, ElementKind::StakeAddition, &route_)) modified_ = true;
  });
  lists.button(239, "查看数据【步长里程+里程加桩】", [this] {
    if (Generate()) ShowStakes(BothLists());
  });

  constexpr char kPointTable[] = "计算点表";
  tables.button(240, kPointTable, [this] { ShowPointTable(generated_); });
  tables.button(241, kPointTable, [this] { ShowPointTable(route_.stakeAdditions); });
  tables.button(242, kPointTable, [this] {
    auto stakes = BothLists();
    ShowPointTable(stakes);
  });
}

bool CStakeAddProcessDlg::Generate() {
  generated_.clear();
  if (!readValues()) return false;
  auto stakes = GenerateStepStakes(route_, range_);
  if (!stakes) return RefuseStep();
  generated_ = std::move(*stakes);
  return true;
}

std::vector<CSection> CStakeAddProcessDlg::BothLists() const {
  auto stakes = generated_;
  stakes.insert(stakes.end(), route_.stakeAdditions.begin(), route_.stakeAdditions.end());
  return stakes;
}

void CStakeAddProcessDlg::ShowStakes(std::vector<CSection> stakes) const {
  ViewElementList(std::move(stakes), ElementKind::StakeAddition, &route_);
}

void CStakeAddProcessDlg::ShowPointTable(std::vector<CSection>& stakes) const {
  ComputeStakePoints(route_, stakes);
  ViewElementList(stakes, ElementKind::StakeAdditionCoordinates, &route_);
}
