/*
 * Finds what lies behind an entity double-clicked in a plan and brings up the place to edit it.
 * The routes are searched in turn, in each the nodes first and then the elements, and last the
 * yard links, which belong to the plan as a whole. A node or yard link is shown in its bar; an
 * element opens a dialog, followed by a redraw if it is accepted. The first hit ends the search.
 */
#include <algorithm>
#include <ranges>

#include "ferrana/cadutil/inner.h"
#include "ferrana/elements/commands/track_redraw.h"
#include "ferrana/elements/editors/chain_editors.h"
#include "ferrana/elements/editors/plan_editors.h"
#include "ferrana/elements/editors/platform_dlg.h"
#include "ferrana/elements/editors/track_editors.h"
#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "ferrana/reactors/double_click.h"

namespace {

bool SelectNode(CPlaneRoute& route, int routeIndex, KdDbObjectId entity) {
  // The right line is searched first, so an entity found on both counts as the right line's.
  for (const PanelLineIndex line : {PanelLineIndex::Right, PanelLineIndex::Left}) {
    if (const auto node = route.Line(line).FindNodeByEntity(entity)) {
      UpdatePlaneLineBar({.route = routeIndex, .line = line, .node = static_cast<int>(*node)});
      return true;
    }
  }
  return false;
}

// Only the inner points of the left line have one.
auto OfficeChains(CPlaneRoute& route) { return InnerOf(route.left.nodes) | std::views::transform(&CPlaneNode::chain); }

bool EditElement(CPlaneRoute& route, KdDbObjectId entity) {
  constexpr auto kEdited = ElementDrawMode::Edited;
  const auto redrawPlatforms = [&] { route.DrawPlatforms(kEdited); };
  const auto redrawCrossovers = [&] { RedrawAfterCrossoverChange(route); };
  const auto redrawAssistLines = [&] { RedrawAfterAssistLineChange(route); };
  const auto redrawBridges = [&] { route.DrawBridges(kEdited); };
  const auto redrawContacts = [&] { route.DrawContacts(kEdited); };
  const auto redrawAll = [&] { route.UpdateRoute(); };

  // Each call returns true once it finds an owner, even if the dialog is cancelled, and || then
  // skips the rest. The trailing `route` reaches the dialog's constructor ahead of the record.
  return EditOwnerOf<CPlatformDlg>(entity, route.platforms, redrawPlatforms, route) ||
         EditOwnerOf<CCrossoverDlg>(entity, route.crossovers, redrawCrossovers) ||
         EditOwnerOf<CAssistLineDlg>(entity, route.AssistLines(), redrawAssistLines, route) ||
         EditOwnerOf<CBridgeDlg>(entity, route.bridges, redrawBridges) ||
         EditOwnerOf<COuterBCDlg>(entity, route.fieldChains, redrawAll) ||
         EditOwnerOf<COuterBCDlg>(entity, route.leftFieldChains, redrawAll) ||
         EditOwnerOf<CInterBCDlg>(entity, OfficeChains(route), redrawAll) ||
         EditOwnerOf<CContactDlg>(entity, route.contacts, redrawContacts);
}

bool SelectYardLink(const CPlaneData& plane, KdDbObjectId entity) {
  if (std::ranges::none_of(plane.yardLinks, [&](const CYardLink& link) { return link.OwnsEntity(entity); }))
    return false;
  ShowYardLinkBar(entity);
  UpdatePlaneLineBar({}, BarVisibility::Hide);
  return true;
}

}  // namespace

bool EditPlanEntity(KdDbObjectId entity) {
  const CPlaneDataSvr plane(OpenMode::Write);
  if (!plane) return false;
  // A null route ends the loop. The index is kept beside the pointer, since SelectNode passes it
  // to the bar.
  for (int index = 0; CPlaneRoute* const route = plane->RouteAt(index); ++index)
    if (SelectNode(*route, index, entity) || EditElement(*route, entity)) return true;
  return SelectYardLink(*plane, entity);
}
