#include "ferrana/map/map_commands.h"

#include "ferrana/cadutil/export.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/map/demolition/area_data_dlg.h"
#include "ferrana/map/map_set_dlg.h"
#include "ferrana/map/route_map.h"
#include "ferrana/plane/panel/current_route.h"
#include "korvo/editor/input.h"

void SumAreaData() {
  if (BeginExistingPlanCommand()) CAreaDataDlg().doModal();
}

void MapSetting() {
  if (BeginExistingPlanCommand()) CMapSetDlg().doModal();
}

void DisplayInMap() {
  if (!BeginExistingPlanCommand()) return;
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;
  if (!MapCalibration::Of(*config).IsUsable()) return kdedPrompt(Text(Str::MapNotCalibrated));

  const CurrentRoute route(OpenMode::Read);
  const MapData map = route ? BuildRouteMap(*route, *config) : MapData();
  if (map.lines.empty()) return kdedPrompt(Text(Str::RouteIsEmpty));
  const std::filesystem::path path = GetRouteKmlPath();
  FinishExport(path, WriteKml(path, map));
}
