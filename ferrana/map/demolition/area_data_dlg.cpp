#include "ferrana/map/demolition/area_data_dlg.h"

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/map/demolition/buildings.h"
#include "ferrana/plane/panel/current_route.h"
#include "ferrana/ui/pick_layer.h"
#include "korvo/database/entity.h"
#include "korvo/editor/input.h"

namespace {

constexpr int kClosedPolylineRadio = 146, kResultField = 197, kLayerField = 199, kProgressBar = 201;

constexpr char kTip[] =
    "先初步统计后，可以在图面上对面积文字进行新建、修改和删除。注意把面积文字要放到工程拆迁层或环保拆迁层。"
    "然后再运行面积汇总。";

std::vector<KdGeCurve> PanelRouteCurves() {
  std::vector<KdGeCurve> curves;
  if (const CurrentRoute route(OpenMode::Read); route && route.Selection().line != PanelLineIndex::None)
    for (const CPlaneLine* line : {&route->right, &route->left})
      if (line->centreLine.vertices().size() >= 2) curves.push_back(line->centreLine);
  if (curves.empty()) kduiMessageBox(Text(Str::NoRouteInDrawing));
  return curves;
}

void WarnOfLongRun(std::size_t entityCount) {
  constexpr std::size_t kQuickCount = 5000, kCountPerMinute = 8000, kSlowerAboveMinutes = 10;
  if (entityCount <= kQuickCount) return;
  const std::size_t minutes = entityCount / kCountPerMinute + 1;
  kduiMessageBox(fmt::sprintf(Text(Str::StatisticsEstimate), minutes > kSlowerAboveMinutes ? 2 * minutes : minutes));
}

}  // namespace

CAreaDataDlg::CAreaDataDlg() : FerranaDialog(129, "拆迁面积统计") {
  AddMethod();
  const auto distances = form().group("到正线的距离").row();
  distances.number(195, "工程拆迁:", reach_.engineering);
  distances.number(196, "环保拆迁:", reach_.environmental);
  form().group("统计结果").text(kResultField, "").setReadOnly();
  form().group("小技巧").label(kTip);
  form().progress(kProgressBar);
  AddButtons();
}

void CAreaDataDlg::AddMethod() {
  const auto method = form().group("计算方式");
  method.radios({{144, "默认线路"}, {145, "选择线路线段"}, {kClosedPolylineRadio, "选择封闭多义线"}}, mode_);
  control(kClosedPolylineRadio).setVisible(false);
  const auto layer = method.row();
  layer.text(kLayerField, "建筑层:", buildingLayer_);
  layer.button(198, "...", [this] { OnPickLayer(); });
}

void CAreaDataDlg::AddButtons() {
  footer().button(3, "初步统计", [this] { OnPreliminaryStat(); });
  footer().button(193, "面积汇总", [this] { OnSumArea(); });
  footer().button(194, "清除统计图形", [this] { OnClearStat(); });
  control(kOkButton).setVisible(false);
}

void CAreaDataDlg::OnPickLayer() {
  const EditorInput input(*this);
  PickLayerInto(control(kLayerField), Str::PickBuilding);
}

void CAreaDataDlg::OnPreliminaryStat() {
  if (!readValues()) return;
  if (!SelectStatistics().empty()) return kduiMessageBox(Text(Str::ClearStatisticsFirst));
  if (mode_ != AreaSelectMode::ClosedPolyline && !LabelBuildings()) return;
  kduiMessageBox(Text(Str::StatisticsFinished));
  endDialog(true);
}

std::vector<KdGeCurve> CAreaDataDlg::PickRouteCurve() {
  const EditorInput input(*this);
  const auto pick = kdedEntSel(Text(Str::PickRouteCurve));
  if (!pick) return {};
  if (const KdDbPtr<const KdDbCurve> curve{pick->id}) return {curve->geometry()};
  kduiMessageBox("所选图形不是曲线，不能作为线路！");
  return {};
}

bool CAreaDataDlg::LabelBuildings() {
  const auto routeCurves = mode_ == AreaSelectMode::PanelRoute ? PanelRouteCurves() : PickRouteCurve();
  if (routeCurves.empty()) return false;
  const KdDbObjectIdArray entities = SelectLayerEntities(buildingLayer_);
  if (entities.empty()) return Refuse(fmt::sprintf(Text(Str::NoBuildingsOnLayer), buildingLayer_));

  WarnOfLongRun(entities.size());
  RunAreaStatistics(entities, routeCurves, reach_, [this](int percent) { control(kProgressBar).setIndex(percent); });
  return true;
}

void CAreaDataDlg::OnSumArea() {
  control(kResultField)
      .setText(fmt::sprintf("%s = %.4f, %s = %.4f", Text(Str::EngineeringDemolition), SumAreaTexts(kEngineeringZone),
                            Text(Str::EnvironmentalDemolition), SumAreaTexts(kEnvironmentalZone)));
}

void CAreaDataDlg::OnClearStat() {
  KdDbObjectIdArray statistics = SelectStatistics();
  EraseEntities(statistics);
  endDialog(true);
}
