/*
 * Ties two drawing points, lower left and upper right, to longitude and latitude. Both landmarks
 * live in calibration_, which OnInitDialog fills from the settings, picks change and OnOK writes
 * back.
 */
#include "ferrana/map/map_set_dlg.h"

#include "ferrana/model/data_server.h"
#include "korvo/editor/input.h"

CMapSetDlg::CMapSetDlg() : FerranaDialog(453, "地图标配") {
  AddLandmark("左下角点", {222, 223, 121, 122, 226}, calibration_.lowerLeft, [this] { OnPickLowerLeft(); });
  AddLandmark("右上角点", {224, 225, 123, 124, 193}, calibration_.upperRight, [this] { OnPickUpperRight(); });
}

void CMapSetDlg::AddLandmark(const std::string& title, const LandmarkIds& ids, MapPoint& landmark, KdUiHandler onPick) {
  const auto group = form().group(title);
  group.number(ids.x, "x:", landmark.point.x).setReadOnly();
  group.number(ids.y, "y:", landmark.point.y).setReadOnly();
  group.number(ids.longitude, "经度:", landmark.longitude);
  group.number(ids.latitude, "纬度:", landmark.latitude);
  group.buttonRow().button(ids.pick, "右线上选点", std::move(onPick));
}

// Where the settings cannot be opened, calibration_ keeps the values it was constructed with.
void CMapSetDlg::OnInitDialog() {
  if (const CPlaneConfigSvr config{OpenMode::Read}) calibration_ = MapCalibration::Of(*config);
}

void CMapSetDlg::OnPickLowerLeft() { PickLandmark("\n请选取左下角某一地标: ", calibration_.lowerLeft); }

void CMapSetDlg::OnPickUpperRight() { PickLandmark("\n请选取右上角某一地标: ", calibration_.upperRight); }

void CMapSetDlg::PickLandmark(std::string_view prompt, MapPoint& landmark) {
  // What was typed is taken in first, since showValues below refills the fields from calibration_
  // and would overwrite it.
  if (!readValues()) return;
  const EditorInput input(*this);
  // Without a picked point the landmark stays as it was; with one, only x and y change.
  if (const auto point = kdedGetPoint(prompt)) landmark.point = {point->x, point->y, landmark.point.z};
  showValues();
}

bool CMapSetDlg::OnOK() {
  if (const CPlaneConfigSvr config{OpenMode::Write}) {
    config->mapLowerLeft = calibration_.lowerLeft;
    config->mapUpperRight = calibration_.upperRight;
  }
  return true;
}
