/*
 * Fills one list either with the raw elevations found in the drawing or with ground points
 * interpolated from them along one line of the current route. `side_` tells which: with a side the
 * rows come from `points_`, without one from `samples_`. Each extraction begins with StartList,
 * which empties both, and ends with RefillList, so that row numbers match the indices of the
 * vector shown. The route itself is changed only in OnOK.
 */
#include "ferrana/profile/pickup/pickup_elev_dlg.h"

#include <fmt/printf.h>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/cadutil/view.h"
#include "ferrana/plane/panel/current_route.h"
#include "ferrana/profile/model/ground_points.h"
#include "ferrana/profile/pickup/line_elevations.h"
#include "ferrana/ui/pick_layer.h"
#include "korvo/database/database.h"

namespace {

constexpr int kList = 113, kProgress = 208, kLayerText = 209;
constexpr int kListWidth = 560, kListHeight = 320;  // pixels
constexpr int kDecimals = 2;
constexpr double kViewFactor = 4;

std::optional<LineChainage> LineOfCurrentRoute(Side side) {
  const CurrentRoute route(OpenMode::Read);
  const CPlaneConfigSvr config(OpenMode::Read);
  // The route supplies the line and the plane settings are needed for its chainage; without either
  // there is nothing to extract along.
  if (!route.HasLine() || !config) return std::nullopt;
  return route->ChainageOf(side, *config);
}

KdUiTexts RowOf(const KdGePoint3d& sample) {
  return {FormatFixed(sample.x, kDecimals), FormatFixed(sample.y, kDecimals), FormatFixed(sample.z, kDecimals)};
}

KdUiTexts RowOf(const CElevData& point) {
  return {fmt::sprintf("%g", point.stake), FormatFixed(point.elevation, kDecimals), point.text};
}

// Why an extraction found no sample, by where it was told to look. `outcome` says what that leaves.
std::string NothingFound(const SampleFilter& filter, const std::string& outcome) {
  // The advice depends on the tick box for external references: when it is clear, the user is told
  // to check it among the other settings; when it is ticked, to clear it if the map is not a
  // reference.
  if (!filter.inPlacedDrawings)
    return "图中没有找到任何高程" + outcome + "：请检查高程来源、层名称和“地形图为外部参照”！";
  return "外部参照的地形图中没有找到任何高程" + outcome +
         "：地形图不是外部参照时，请取消“地形图为外部参照”；否则请检查高程来源和层名称！";
}

std::vector<KdUiTexts> RowsOf(const auto& items) {
  std::vector<KdUiTexts> rows;
  rows.reserve(items.size());
  for (const auto& item : items) rows.push_back(RowOf(item));
  return rows;
}

}  // namespace

CPickupElevDlg::CPickupElevDlg() : FerranaDialog(445, "高程数据提取") {
  AddSourceControls();
  // RefillList works on `list_`, so the list must exist before the constructor's last call.
  list_ = form().list(kList, kListWidth, kListHeight);
  AddButtons();
  form().progress(kProgress);
  RefillList();
}

void CPickupElevDlg::AddSourceControls() {
  const auto top = form().row();
  top.group("高程信息来源").radios({{144, "高程点"}, {145, "高程文字"}, {146, "块参照插入点"}}, filter_.source);
  const auto layer = top.group("高程所在层"), name = layer.row();
  name.text(kLayerText, "层名称:", filter_.layerText);
  name.button(206, "选择", [this] { OnPickLayer(); });
  layer.check(210, "地形图为外部参照", filter_.inPlacedDrawings);
}

void CPickupElevDlg::AddButtons() {
  const auto extractions = form().buttonRow();
  extractions.button(120, "提取所有高程", [this] { OnExtractSamples(); });
  extractions.button(123, "提取左线高程", [this] { OnExtractLine(Side::Left); });
  extractions.button(124, "提取右线高程", [this] { OnExtractLine(Side::Right); });
  extractions.button(121, "查看", [this] { OnView(); });

  // Of the usual buttons of a list only one acts here: single points are edited in the profile.
  footer().button(114, "新增", {});
  footer().button(116, "编辑", {});
  footer().button(115, "删除", {});
  footer().button(119, "全部删除", [this] { OnDeleteAll(); });
  footer().button(117, "导入", {});
  footer().button(118, "导出", {});
}

void CPickupElevDlg::OnPickLayer() {
  const EditorInput input(*this);
  PickLayerInto(control(kLayerText), Str::PickElevationEntity);
}

void CPickupElevDlg::OnExtractSamples() {
  // If the values cannot be read, the present list stays as it is.
  if (!readValues()) return;
  // No side: these are loose samples, which OnOK does not store.
  StartList(std::nullopt);
  samples_ = CollectSamples(kddbWorkingDatabase()->modelSpace(), filter_);
  if (samples_.empty()) Refuse(NothingFound(filter_, ""));
  RefillList();
}

void CPickupElevDlg::OnExtractLine(Side side) {
  if (!readValues()) return;
  // Set before the line is looked up, so without a current line the list ends up empty under the
  // columns of the chosen side.
  StartList(side);
  const KdUiControl bar = control(kProgress).setIndex(0);
  if (const auto line = LineOfCurrentRoute(side)) {
    const std::vector<KdGePoint3d> samples = CollectSamples(kddbWorkingDatabase()->modelSpace(), filter_);
    // The handler holds `bar` by reference, which is enough because it is called only during this
    // extraction.
    points_ = ExtractLineElevs(*line, samples, [&bar](int percent) { bar.setIndex(percent); });
    // Every point then reads 0, and OK would put that in place of a good ground line.
    if (samples.empty()) Refuse(NothingFound(filter_, "，所有点的高程都是0"));
  }
  RefillList();
}

void CPickupElevDlg::OnView() {
  const auto point = SelectedPoint();
  if (!point) return;
  const EditorInput input(*this);
  KdDbObjectIdArray markerIds;
  // DrawMarkers gives the area to zoom to and collects the ids that ViewAndErase needs to remove
  // the markers again.
  const KdGeExtents area = point->DrawMarkers(markerIds);
  ZoomToWindow(area.minPoint(), area.maxPoint(), kViewFactor);
  ViewAndErase(markerIds);
}

void CPickupElevDlg::OnDeleteAll() {
  // Keeps the side, so the columns stay and OK then empties the stored ground of that line. After
  // an extraction of samples there is no side, and OK stores nothing.
  StartList(side_);
  RefillList();
}

bool CPickupElevDlg::OnOK() {
  // A list that was never started must not replace the stored ground with an empty one, and loose
  // samples belong to no line.
  if (!listWasSet_ || !side_) return true;
  // Replaces all ground points of that side; nothing is merged with the earlier ones. The other
  // side is not touched.
  if (const CurrentRoute route(OpenMode::Write); route.HasLine()) GroundPointsOf(*route, *side_) = points_;
  return true;
}

void CPickupElevDlg::StartList(std::optional<Side> side) {
  side_ = side;
  points_.clear();
  samples_.clear();
  // Stays set from here on, even if the extraction that follows finds nothing.
  listWasSet_ = true;
}

void CPickupElevDlg::RefillList() {
  const std::string remark = Text(Str::Remark);
  list_.setColumns(side_ ? KdUiTexts{Text(Str::Stake), "高程", remark} : KdUiTexts{"x", "y", "z", remark});
  list_.setRows(side_ ? RowsOf(points_) : RowsOf(samples_));
  // Selecting the first row gives the view button a point to show at once.
  if (list_.itemCount() > 0) list_.selectRow(0);
  list_.setFocus();
}

std::optional<CElevData> CPickupElevDlg::SelectedPoint() const {
  const int row = list_.selectedRow();
  if (row < 0) return std::nullopt;
  // The row is used directly as an index, which holds as long as RowsOf makes one row per item in
  // the same order.
  if (side_) return points_[row];
  // A loose sample is wrapped as a point with only its position, so that OnView can draw both
  // kinds in the same way.
  CElevData sample;
  sample.x = samples_[row].x;
  sample.y = samples_[row].y;
  return sample;
}
