#include "ferrana/elements/yard/link_commands.h"

#include <algorithm>

#include "ferrana/elements/yard/line_commands.h"
#include "ferrana/elements/yard/link_construction.h"
#include "ferrana/elements/yard/link_geometry.h"
#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/editor/input.h"

namespace {

// A point that was not snapped lies beside the line; its foot is taken, or the link would start in the air.
std::optional<YardLinePick> YardLineAt(const std::optional<KdGePoint3d>& point) {
  const KdDbObjectIdArray entities = point ? kdedSSGet(*point) : KdDbObjectIdArray{};
  const auto line = entities.empty() ? std::nullopt : GetLineEndPoints(entities.front());
  if (!line) return std::nullopt;
  const auto foot = KdGeCurve::line(line->start.inPlan(), line->end.inPlan()).closestPointTo(point->inPlan());
  if (!foot) return std::nullopt;

  for (const KdGePoint3d& end : {line->start, line->end})
    if (foot->isEqualTo(end.inPlan())) return YardLinePick{.line = entities.front(), .point = end, .inside = false};
  return YardLinePick{.line = entities.front(), .point = {foot->x, foot->y, point->z}, .inside = true};
}

std::optional<std::pair<YardLinePick, YardLinePick>> PickTwoYardLines() {
  const auto first = YardLineAt(AskYardStart());
  const auto second = first ? YardLineAt(AskYardEnd(first->point)) : std::nullopt;
  if (!second) return std::nullopt;
  return std::pair(*first, *second);
}

void ShowLinkInPlaceOfLine(KdDbObjectId entity) {
  ShowYardLinkBar(entity);
  UpdatePlaneLineBar(CPlaneLineDockBar::GetCurSelection(), BarVisibility::Hide);
}

void CreateLink(KdDbObjectIdArray (*creator)(const YardLinePick&, const YardLinePick&)) {
  if (!BeginPlanCommand()) return;
  const auto picks = PickTwoYardLines();
  if (!picks) return;
  const KdDbObjectIdArray drawn = creator(picks->first, picks->second);
  if (!drawn.empty()) ShowLinkInPlaceOfLine(drawn.front());
}

// Several keystrokes may wait in the queue with the same values. Rebuilding for each would make undo steps that
// change nothing.
void ApplyFields(CYardLink& link, const YardLinkFields& fields) {
  const CYardLink edited = fields.AppliedTo(link);
  const bool isComplete = std::ranges::all_of(link.drawnIds, &KdDbObjectId::isValid);
  if (isComplete && YardLinkFields::Of(edited) == YardLinkFields::Of(link)) return;
  if (const auto rebuilt = BuildYardLink(edited)) link = *rebuilt;
}

}  // namespace

void LinkYardLine() { CreateLink(LinkYardLines); }
void ShortLinkYardLine() { CreateLink(ShortLinkYardLines); }
void YardCrossover() { CreateLink(CrossoverYardLines); }
void YardShortCrossover() { CreateLink(ShortCrossoverYardLines); }

void EditYardLink() {
  if (!BeginPlanCommand()) return;
  const auto pick = kdedEntSel("\n选择要编辑的站场连接线！");
  if (!pick) return;
  const CPlaneDataSvr plane(OpenMode::Read);
  if (plane && plane->FindYardLinkByEntity(pick->id)) ShowLinkInPlaceOfLine(pick->id);
}

void RefreshYardLink() {
  if (!BeginPlanCommand() || !g_pYardLinkBar) return;
  const CYardLinkDlg& panel = g_pYardLinkBar->panel;
  if (const CPlaneDataSvr plane{OpenMode::Write})
    if (CYardLink* link = plane->FindYardLinkByEntity(panel.LinkId())) ApplyFields(*link, panel.Fields());
  ShowYardLinkBarRefresh(panel.LinkId());
}

void DelYardLink() {
  if (!BeginPlanCommand()) return;
  const auto pick = kdedEntSel("\n选择要删除的连接线：");
  if (!pick) return;
  const CPlaneDataSvr plane(OpenMode::Write);
  if (!plane) return;
  if (!plane->FindYardLinkByEntity(pick->id)) return kdedPrompt("\n选择的不是连接线！");
  if (plane->RemoveYardLink(pick->id)) ReloadYardLinkBar();
}
