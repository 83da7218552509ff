/*
 * Leads from the current drawing to a related one, whose path is derived from its own. A plan
 * leads to the profile of either line, a profile to its sibling or back to the plan. Each command
 * first passes the guard for the kind of drawing it starts from, and a profile may be created on
 * the way, while a plan must exist already.
 */
#include "ferrana/profile/files/file_commands.h"

#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/drawing_paths.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/panel/current_route.h"
#include "ferrana/profile/files/profile_files.h"
#include "ferrana/profile/model/vertical_data.h"
#include "korvo/editor/output.h"

namespace fs = std::filesystem;

namespace {

// Right is the fallback: Left needs both a left line in the route and its selection in the panel.
Side SelectedSide(const CurrentRoute& route) {
  return route->HasLeftLine() && route.Selection().line == PanelLineIndex::Left ? Side::Left : Side::Right;
}

// Without a side, of the line that is selected.
void OpenProfileOfCurrentRoute(std::optional<Side> wanted) {
  if (!BeginPlanCommand()) return;
  const CurrentRoute route(OpenMode::Read);
  if (!route) return;
  const auto plan = RequireSavedDrawing();
  if (!plan) return;

  const Side side = wanted.value_or(SelectedSide(route));
  const auto profilePath = side == Side::Left ? GetLeftProfilePath : GetRightProfilePath;
  // The route's name goes into the path, and UpdateFromPlane later finds the route in the plan by
  // the name it reads back from there.
  OpenOrCreateVerticalDrawing(profilePath(*plan, route->name), side);
}

void OpenSiblingProfile(Side side) {
  // Works only from the profile of the opposite line; in any other kind the command ends without
  // effect.
  if (!BeginProfileCommand() || GetDataKind() != ProfileKind(Opposite(side))) return;
  const auto siblingPath = side == Side::Left ? RightToLeftProfilePath : LeftToRightProfilePath;
  if (const auto profile = RequireSavedDrawing()) OpenOrCreateVerticalDrawing(siblingPath(*profile), side);
}

}  // namespace

void CreateVerticalLine() { OpenProfileOfCurrentRoute(std::nullopt); }
void CreateVerticalRightLine() { OpenProfileOfCurrentRoute(Side::Right); }
void CreateVerticalLeftLine() { OpenProfileOfCurrentRoute(Side::Left); }

void OpenVerticalRightLine() { OpenSiblingProfile(Side::Right); }
void OpenVerticalLeftLine() { OpenSiblingProfile(Side::Left); }

void OpenPlaneLine() {
  if (!BeginProfileCommand()) return;
  const fs::path& profile = kdDocManagerPtr()->currentDocument()->path();
  if (profile.empty()) kdedPrintLine("ERROR TQTramora_2013OpenPlaneLine 1");
  const fs::path plan = GetPlanePathFromProfile(profile);
  if (plan.empty()) return kdedPrintLine("ERROR TQTramora_2013OpenPlaneLine 2");

  if (DrawingExists(plan))
    ShowDrawing(plan);
  else
    kdedPrintLine(plan.string() + "不存在");
}
