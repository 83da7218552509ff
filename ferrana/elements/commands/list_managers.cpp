/*
 * Opens the lists of the panel's route in an editor and updates the route when the editor reports
 * acceptance. Most commands differ only in the list, the element kind and the redraw function,
 * which they pass to ManageRouteList. The two chain commands choose or assemble their list
 * themselves and finish with UpdateRoute, not a redraw of single elements.
 */
#include "ferrana/elements/commands/list_managers.h"

#include "ferrana/elements/commands/element_picks.h"
#include "ferrana/elements/commands/track_redraw.h"
#include "ferrana/elements/list/list_editor.h"
#include "ferrana/plane/panel/plane_line_bar.h"

namespace {

template <class Element>
void ManageRouteList(std::vector<Element> CPlaneRoute::*list, ElementKind kind, void (*redraw)(CPlaneRoute&)) {
  EditChosenRoute([&](CPlaneRoute& route) {
    // The list is edited in place, and a false result skips the redraw.
    if (ManageElementList(route.*list, kind, &route)) redraw(route);
  });
}

// Taking the member function as a template argument leaves a plain function that fits the redraw
// parameter.
template <void (CPlaneRoute::*draw)(ElementDrawMode)>
void DrawEdited(CPlaneRoute& route) {
  (route.*draw)(ElementDrawMode::Edited);
}

std::optional<LinePosition> FieldChainSide() {
  const CPlaneConfigSvr config(OpenMode::Read);
  // None means that the settings could not be opened, and OuterBCMng then does nothing.
  if (!config) return std::nullopt;
  if (!config->separateFieldChains) return LinePosition::WholeRoute;
  // Any panel index other than Right counts as the left line.
  return CPlaneLineDockBar::GetCurLineIndex() == PanelLineIndex::Right ? LinePosition::Right : LinePosition::Left;
}

}  // namespace

void PlatformMng() {
  ManageRouteList(&CPlaneRoute::platforms, ElementKind::Platform, DrawEdited<&CPlaneRoute::DrawPlatforms>);
}

void CrossoverMng() { ManageRouteList(&CPlaneRoute::crossovers, ElementKind::Crossover, RedrawAfterCrossoverChange); }

void StopLineMng() { ManageRouteList(&CPlaneRoute::stopLines, ElementKind::StopLine, RedrawAfterAssistLineChange); }

void TurnLineMng() {
  ManageRouteList(&CPlaneRoute::turnBackLines, ElementKind::TurnBackLine, RedrawAfterAssistLineChange);
}

void BridgeMng() { ManageRouteList(&CPlaneRoute::bridges, ElementKind::Bridge, DrawEdited<&CPlaneRoute::DrawBridges>); }

void ContactPassageMng() {
  ManageRouteList(&CPlaneRoute::contacts, ElementKind::Contact, DrawEdited<&CPlaneRoute::DrawContacts>);
}

void OuterBCMng() {
  EditChosenRoute([](CPlaneRoute& route) {
    const auto side = FieldChainSide();
    if (!side) return;
    // Only the left line has a list of its own; the right line and the whole route use the same
    // one.
    auto& chains = side == LinePosition::Left ? route.leftFieldChains : route.fieldChains;
    if (ManageElementList(chains, ElementKind::FieldChain, &route, *side)) route.UpdateRoute();
  });
}

// The editor works on copies, and keeps their number and order. So Cancel has nothing to take back.
void InterBCMng() {
  EditChosenRoute([](CPlaneRoute& route) {
    std::vector<CBrokenChain> chains;
    // Starts at 1 and stops at the first node that is not inner. If nodes 1 to 3 are inner, chains
    // 0 to 2 hold their copies.
    for (std::size_t i = 1; route.left.IsInnerNode(i); ++i) chains.push_back(route.left.nodes[i].chain);
    if (!RunCmnListDlg(chains, ElementKind::OfficeChain, &route)) return;

    // The reverse of the copying above: chain 0 returns to node 1. It relies on the editor keeping
    // number and order.
    for (std::size_t i = 0; i < chains.size(); ++i) route.left.nodes[i + 1].chain = std::move(chains[i]);
    route.UpdateRoute();
  });
}
