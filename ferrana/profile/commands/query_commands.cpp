/*
 * Answers questions about the current profile's own line: the stake and elevation of a picked
 * point, the elevations at a typed stake, and whether the line passes its check. The commands that
 * prompt do so first and open the settings and the profile for read afterwards, so neither is held
 * open while the user decides.
 */
#include "ferrana/profile/commands/query_commands.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/profile/model/grade_check.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "korvo/editor/input.h"

namespace {

// A profile that is neither a left nor a right one has no line to ask about.
bool BeginQuery() { return BeginProfileCommand() && GetDataKind() != DataKind::Vertical; }

}  // namespace

void VerticalGetPos() {
  if (!BeginQuery()) return;
  const auto point = kdedGetPoint(Text(Str::PickProfilePointToQuery));
  if (!point) return;

  const CVerticalConfigSvr config(OpenMode::Read);
  const CVerticalDataSvr profile(OpenMode::Read);
  if (!config || !profile) return;
  // Only x needs converting, since the sheet's y is printed as the elevation.
  const double stake = profile->GetStakeBySheetX(point->x, Abscissa::SheetX, *config, profile->OwnSide());
  kdutPrintf("\n%s:%.4f  %s:%.4f", Text(Str::Stake), stake, Text(Str::Elevation), point->y);
}

void VerticalGetElev() {
  if (!BeginQuery()) return;
  const auto answer = kdedGetReal(Text(Str::AskStake));
  if (answer.isCancel()) return;
  // An answer without a number that is no cancel counts as stake 0.
  const double stake = answer.value_or(0);

  const CVerticalConfigSvr config(OpenMode::Read);
  const CVerticalDataSvr profile(OpenMode::Read);
  if (!config || !profile) return;
  // Where a long chain makes the chainage occur twice, the first place.
  const double x = profile->GetSheetXByStake({stake, false}, Abscissa::SheetX, *config, profile->OwnSide());
  // Either elevation can be missing at this x, and then nothing is printed.
  const auto design = profile->GetDesignElevBySheetX(x, *config), rail = profile->GetRailElevBySheetX(x);
  if (design && rail)
    kdutPrintf("\n%s:%.4f  %s:%.4f  %s:%.4f", Text(Str::Stake), stake, Text(Str::DesignElevation), *design,
               Text(Str::RailTopElevation), *rail);
}

void VerticalCheck() {
  if (!BeginQuery()) return;
  const CVerticalConfigSvr config(OpenMode::Read);
  const CVerticalDataSvr profile(OpenMode::Read);
  if (!config || !profile) return;
  const std::string faults = CheckGradeLine(profile->OwnLine(), *config);
  // An empty text means that the check found no fault.
  kdedPrompt(faults.empty() ? Text(Str::CheckPassed) : faults);
}
