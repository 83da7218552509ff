/*
 * Creates, copies, deletes and redraws routes, and keeps the selection in the panel in step. A
 * command changes the plane data first, then updates the routes, and last tells the panel what to
 * select, since the panel should meet the finished state. Accepted settings are followed by a full
 * refresh, because they bear on every route.
 */
#include "ferrana/plane/commands/route_commands.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/line_space_dlg.h"
#include "ferrana/plane/panel/current_route.h"
#include "ferrana/plane/settings/plane_cfg_dlg.h"
#include "korvo/editor/input.h"

namespace {

constexpr double kOfferedSpacing = 5;

// 起点-JD1, JD1-CD1 ... CD1-终点.
std::vector<std::string> StraightNames(const CPlaneLine& line) {
  const std::vector<std::string> nodes = line.NodeNames();
  std::vector<std::string> straights;
  // Starts at 1 because each name joins a node to the one before it. Four nodes give three names;
  // a line with one node or none gives an empty list.
  for (std::size_t i = 1; i < nodes.size(); ++i) straights.push_back(nodes[i - 1] + "-" + nodes[i]);
  return straights;
}

bool EditSettings() {
  const CPlaneConfigSvr config(OpenMode::Write);
  return config && CPlaneCfgDlg(*config).doModal();
}

}  // namespace

void CreatePlaneRoute() {
  if (!BeginPlanCommand()) return;
  const CPlaneDataSvr plane(OpenMode::Write);
  if (!plane) return;

  // Taken before the route is added, so it is the index of the new one: with 2 routes present it
  // is 2, which also ends the name.
  const int index = static_cast<int>(plane->routes.size());
  CPlaneRoute& route = *plane->routes.emplace_back(std::make_unique<CPlaneRoute>());
  route.name = Text(Str::SchemeRoute) + std::to_string(index);
  route.UpdateRoute();
  kdutPrintf("已成功创建方案线：%s\n", route.name);
  UpdatePlaneLineBar({.route = index});
}

void AddPlaneRoute() { CreatePlaneRoute(); }

void CopyPlaneLine() {
  if (!BeginPlanCommand()) return;
  const CurrentRoute route(OpenMode::Write);
  if (!route) return;
  // A left line that exists is never overwritten; the command stops before the dialog opens.
  if (route->HasLeftLine()) {
    kdedPrompt(Text(Str::BothLinesExist));
    return;
  }

  const std::vector<std::string> straights = StraightNames(route->right);
  // The dialog fills its list only when names and spacings are equal in number, so the offered
  // value is repeated for each straight: three straights start with 5, 5, 5.
  CLineSpaceDlg dialog(straights, std::vector(straights.size(), kOfferedSpacing));
  if (!dialog.doModal()) return;
  route->CreateLeftLine(dialog.Spacings());
  route->UpdateRoute();
  UpdatePlaneLineBar({.route = route.Selection().route, .line = PanelLineIndex::Left});
}

void DelPlaneLine() {
  if (!BeginPlanCommand()) return;
  const PanelSelection selection = CPlaneLineDockBar::GetCurSelection();
  if (selection.route >= 0 && selection.line != PanelLineIndex::None) {
    const CPlaneDataSvr plane(OpenMode::Write);
    if (!plane) return;
    plane->DeleteLine(selection.route, selection.line);
    plane->UpdateRoutes();
  }
  // Only the route is passed on, so no line or node index from before the deletion survives in the
  // selection. This runs even when nothing was selected for deletion.
  UpdatePlaneLineBar({.route = selection.route});
}

void RefreshPlaneLine() {
  if (!BeginPlanCommand()) return;
  if (const CPlaneDataSvr plane{OpenMode::Write}) plane->UpdateRoutes();
}

void PlaneLineCfg() {
  // EditSettings has closed the configuration by the time it returns, so the refresh does not run
  // while it is open for write. A cancelled dialog redraws nothing.
  if (BeginPlanCommand() && EditSettings()) RefreshPlaneLine();
}

// Unlike the other commands it says nothing in a drawing that is no plan.
void ShowPlaneLineBar() {
  if (!CanRunCommand()) return;
  // This must precede the test of the data kind, which judges the drawing by the state it leaves.
  EnsurePlaneData();
  if (GetDataKind() == DataKind::Plane) UpdatePlaneLineBar({}, BarVisibility::Show);
}
