/*
 * Opens the current profile and hands one of its lists, with the matching element kind, to the
 * list editor. The editable lists go through ManageItems, which takes a member pointer so that it
 * can pass on both the profile and the list inside it. The contact channels are opened for read
 * and only viewed.
 */
#include "ferrana/profile/commands/item_commands.h"

#include "ferrana/elements/list/list_editor.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/profile/commands/item_lists.h"
#include "ferrana/profile/model/vertical_servers.h"

namespace {

template <class Item>
void ManageItems(std::vector<Item> CVerticalData::*list, ElementKind kind) {
  if (!BeginProfileCommand()) return;
  // The profile stays open for write until the editor returns, as ManageProfileList requires, and
  // is not opened at all when the guard refuses.
  if (const CVerticalDataSvr profile{OpenMode::Write}) ManageProfileList(*profile, (*profile).*list, kind);
}

}  // namespace

void GroundLineMng() { ManageItems(&CVerticalData::groundPoints, ElementKind::GroundLine); }
void EPipeMng() { ManageItems(&CVerticalData::pipes, ElementKind::Pipe); }
void ParallelEPipeMng() { ManageItems(&CVerticalData::parallelPipes, ElementKind::ParallelPipe); }
void StakeDataMng() { ManageItems(&CVerticalData::pileFoundations, ElementKind::PileFoundation); }
void StructMaxMng() { ManageItems(&CVerticalData::upperLimits, ElementKind::StructUpperLimit); }
void StructMinMng() { ManageItems(&CVerticalData::lowerLimits, ElementKind::StructLowerLimit); }
void ConstructionMethodMng() { ManageItems(&CVerticalData::constructionMethods, ElementKind::ConstructionMethod); }
void ControlPointMng() { ManageItems(&CVerticalData::controlPoints, ElementKind::ControlPoint); }
void RoadRiverMng() { ManageItems(&CVerticalData::roadsAndRivers, ElementKind::RoadRiver); }

void ContactChannelMng() {
  if (!BeginProfileCommand()) return;
  if (const CVerticalDataSvr profile{OpenMode::Read}) ViewElementList(profile->route.contacts, ElementKind::Contact);
}
