#include "ferrana/plane/commands/panel_commands.h"

#include <utility>

#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/plane/panel/current_route.h"
#include "korvo/editor/commands.h"

namespace {

constexpr double kViewReach = 100;  // around a found point, in radii of its circle

// Null when the panel shows absurd values; it then shows the stored ones again.
const PanelFields* CheckedFields() {
  const PanelFields& fields = g_pPlaneLineBar->panel.Fields();
  if (CheckStake(fields.startStake) && CheckCurve(fields.radius, fields.l1, fields.l2) &&
      CheckPosition({fields.east, fields.north}))
    return &fields;
  RefreshPlaneLineBar();
  return nullptr;
}

// Each of these answers whether it changed anything.

template <class T>
bool Assign(T& target, const T& value) {
  return std::exchange(target, value) != value;
}

bool ApplyToLine(const CurrentRoute& route, const PanelFields& fields) {
  CPlaneLine& line = route.ShownLine();
  bool changed = Assign(line.name, fields.lineName);
  changed |= Assign(line.stakePrefix, fields.stakePrefix);
  changed |= Assign(line.firstNodeNumber, fields.firstNodeNumber);
  changed |= Assign(line.firstForkNumber, fields.firstForkNumber);
  if (route.Selection().node == 0) changed |= Assign(line.startStake, fields.startStake);
  return changed;
}

bool ApplyToNode(CPlaneNode& node, const PanelFields& fields) {
  bool changed = Assign(node.radius, static_cast<int>(fields.radius));
  changed |= Assign(node.l1, fields.l1);
  changed |= Assign(node.l2, fields.l2);
  changed |= Assign(node.position, {fields.east, fields.north, 0});
  return changed;
}

}  // namespace

// The panel sends this whenever a field loses the focus. Redrawing an unchanged route would make an undo step of each
// such visit, and UNDO would seem to do nothing.
void EditPlaneLine() {
  if (!BeginPlanCommand()) return;
  const CurrentRoute route(OpenMode::Write);
  if (!route) return;
  const PanelFields* fields = CheckedFields();
  if (!fields) return;

  bool changed = ApplyToLine(route, *fields);
  if (CPlaneNode* node = route.SelectedNode()) changed |= ApplyToNode(*node, *fields);
  if (changed) route->UpdateRoute();
}

void FindPlaneNode() {
  if (!BeginPlanCommand()) return;
  const CurrentRoute route(OpenMode::Write);
  if (!route) return;
  if (const PanelFields* fields = CheckedFields()) ApplyToLine(route, *fields);

  const CPlaneNode* node = route.SelectedNode();
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!node || !config) return;
  const auto window = KdGeExtents::around(node->position, kViewReach * config->GetNodeCircleRadius());
  kdedCommand("_.zoom", {"window", window.minPoint(), window.maxPoint()});
}
