/*
 * Each command hands a lambda to EditChosenRoute or EditPickedElement and does its work there, on
 * the route it is given. A new record is filled in its editor first and joins the route's list
 * only after OK, so a cancelled dialog leaves the list as it was. Platforms and bridges are then
 * redrawn, while a field chain calls for an update of the whole route.
 */
#include "ferrana/elements/commands/structure_commands.h"

#include "ferrana/cadutil/sections.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/commands/element_picks.h"
#include "ferrana/elements/editors/chain_editors.h"
#include "ferrana/elements/editors/plan_editors.h"
#include "ferrana/elements/editors/platform_dlg.h"
#include "ferrana/plane/commands/aimed_points.h"

void AddPlatform() {
  EditChosenRoute([](CPlaneRoute& route) {
    CPlatform platform;
    // Set before the editor is built, so that its length field opens with the default.
    platform.SetDefaultLength();
    if (!CPlatformDlg(route, platform).doModal()) return;
    route.platforms.push_back(std::move(platform));
    route.DrawPlatforms(ElementDrawMode::Edited);
  });
}

void DelPlatform() {
  EditPickedElement(Text(Str::PickPlatformToDelete), {&CPlaneRoute::platforms}, [](const auto& picked) {
    picked.Delete();
    picked.route.DrawPlatforms(ElementDrawMode::Edited);  // the neighbours' labels told of it
  });
}

void MovePlatform() {
  EditPickedElement(Text(Str::PickPlatformToMove), {&CPlaneRoute::platforms}, [](const auto& picked) {
    CPlatform& platform = *picked.element;
    const auto point = AskRightLinePoint(Text(Str::AskNewPlatformPosition), picked.route, platform.position);
    if (!point) return;
    // A point without a chainage on the right line is reported there and leaves the platform's
    // chainage alone.
    PlaceStation(picked.route, platform, *point);
    picked.route.DrawPlatforms(ElementDrawMode::Edited);
  });
}

void AddBridge() {
  EditChosenRoute([](CPlaneRoute& route) {
    CBridge bridge;
    if (!CBridgeDlg(bridge).doModal()) return;
    route.bridges.push_back(std::move(bridge));
    route.DrawBridges(ElementDrawMode::Edited);
  });
}

void DelBridge() {
  EditPickedElement(Text(Str::PickBridge), {&CPlaneRoute::bridges}, [](const auto& picked) { picked.Delete(); });
}

// The left line's own chains are reached through the list editor only.
void AddBrokenChain() {
  EditChosenRoute([](CPlaneRoute& route) {
    CBrokenChain chain(BrokenChainType::Field);
    if (!COuterBCDlg(chain).doModal()) return;
    route.fieldChains.push_back(std::move(chain));
    // push_back puts the new chain last whatever its chainage, so the order is restored before the
    // route is updated.
    SortSectionsByStake(route.fieldChains);
    route.UpdateRoute();
  });
}
