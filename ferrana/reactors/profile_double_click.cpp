/*
 * Finds what lies behind an entity double-clicked in a profile: a node of its own line, one of
 * three point lists, or a single item. They are tried in that order and the first hit ends the
 * search. A node is selected in the bar, while lists and items open for editing.
 */
#include <algorithm>

#include "ferrana/elements/editors/profile_editors.h"
#include "ferrana/profile/commands/item_lists.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "ferrana/reactors/double_click.h"

namespace {

bool SelectNode(const CVerticalData& profile, KdDbObjectId entity) {
  if (profile.kind == DataKind::Vertical) return false;  // it has no line of its own
  const auto node = profile.OwnLine().FindNodeById(entity);
  if (node) UpdateVerticalLineBar(static_cast<int>(*node));
  return node.has_value();
}

// The ground line and the limits are each drawn through all their points, so a hit opens the whole list.
bool EditLine(CVerticalData& profile, KdDbObjectId entity) {
  // Each entry ties the ids of a drawn line to its points and kind, so the loop below treats the
  // three lines alike.
  const struct {
    const KdDbObjectIdArray& drawnIds;
    ElementList points;
    ElementKind kind;
  } lines[] = {{profile.groundLineIds, profile.groundPoints, ElementKind::GroundLine},
               {profile.lowerLimitIds, profile.lowerLimits, ElementKind::StructLowerLimit},
               {profile.upperLimitIds, profile.upperLimits, ElementKind::StructUpperLimit}};

  for (const auto& [drawnIds, points, kind] : lines) {
    if (std::ranges::count(drawnIds, entity) == 0) continue;
    ManageProfileList(profile, points, kind);
    return true;
  }
  return false;
}

// All six kinds share one redraw of the profile, made after OK; a cancelled dialog still ends the
// search.
bool EditItem(CVerticalData& profile, KdDbObjectId entity) {
  const auto redraw = [&] { profile.Redraw(); };
  return EditOwnerOf<CEPipeDlg>(entity, profile.pipes, redraw) ||
         EditOwnerOf<CParallelEPipeDlg>(entity, profile.parallelPipes, redraw) ||
         EditOwnerOf<CStakeBaseDlg>(entity, profile.pileFoundations, redraw) ||
         EditOwnerOf<CConstructionMethodDlg>(entity, profile.constructionMethods, redraw) ||
         EditOwnerOf<CControlPointDlg>(entity, profile.controlPoints, redraw) ||
         EditOwnerOf<CRoadRiverDlg>(entity, profile.roadsAndRivers, redraw);
}

}  // namespace

bool EditProfileEntity(KdDbObjectId entity) {
  const CVerticalDataSvr profile(OpenMode::Write);
  // A profile that cannot be opened counts as no hit.
  return profile && (SelectNode(*profile, entity) || EditLine(*profile, entity) || EditItem(*profile, entity));
}
