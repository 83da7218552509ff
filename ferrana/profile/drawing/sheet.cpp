// The profile sheet as a whole: its frame, the rows of its table, and the order in which everything is drawn.
#include <functional>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/sections.h"
#include "ferrana/profile/drawing/profile_sheet.h"
#include "ferrana/profile/drawing/sheet_layout.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "korvo/editor/output.h"

namespace {

using enum VerticalItemType;

// Cyan and yellow keep the header cells apart from the lines between the rows, and DrawRow uses
// both on one row.
constexpr Layer kHeaderLayer{Str::LayerBandHeader, KdColor::Cyan};
constexpr Layer kDividerLayer{Str::LayerBandDivider, KdColor::Yellow};

// Two equal types mark a band that belongs to neither side, and DrawTable then passes Side::Right.
// The profile is passed without const because a drawer may write to it, as
// DrawConstructionMethodBand does when it records its texts.
struct BandDrawer {
  VerticalItemType left, right;
  std::function<void(CVerticalData&, const ProfileSheet&, const BandPlace&)> draw;
};

// A band of any other type gets only its header cell.
const BandDrawer kBandDrawers[] = {
    {LeftRailElevation, RightRailElevation, &CVerticalData::DrawRailElevBand},
    {LeftStakeMarks, RightStakeMarks, &CVerticalData::DrawStakeMarkBand},
    {LeftConstructionMethods, RightConstructionMethods, &CVerticalData::DrawConstructionMethodBand},
    {LeftVerticalCurves, RightVerticalCurves, &CVerticalData::DrawCurveBand},
    {LeftDesignElevation, RightDesignElevation, &CVerticalData::DrawDesignElevBand},
    {LeftDesignGrade, RightDesignGrade, &CVerticalData::DrawGradeBand},
    {LeftGroundElevation, RightGroundElevation, &CVerticalData::DrawGroundElevBand},
    {LeftStakes, RightStakes, &CVerticalData::DrawStakeBand},
    {LeftPlaneCurves, RightPlaneCurves, &CVerticalData::DrawPlaneCurveBand},
    {StationsAndSidings, StationsAndSidings, &CVerticalData::DrawStationBand},
};

void DrawFrame(const Pen& pen, const KdGeExtents& box) {
  pen.Polygon({box.minPoint(), {box.minX, box.maxY}, box.maxPoint(), {box.maxX, box.minY}});
}

// The cell is open at the bottom, where the row below or the frame closes it.
void DrawRow(const ProfileSheet& sheet, const SheetLayout& layout, const std::string& caption, const BandPlace& row) {
  const double left = layout.headerLeft, right = layout.headerRight;
  const Pen header = sheet.pen.On(kHeaderLayer).WithStyleHz();
  header.Polyline({{left, row.bottom}, {left, row.Top()}, {right, row.Top()}, {right, row.bottom}});
  header.Text(caption, {(left + right) / 2, row.Middle()},
              {.height = sheet.Paper(sheet.config.headerTextHeight), .align = TextAlign::Centered});
  // The divider runs over the body alone. The gap between header and body stays blank, and the
  // header's top edge is already part of the polyline.
  sheet.pen.On(kDividerLayer).Line({layout.bodyLeft, row.Top()}, {layout.bodyRight, row.Top()});
}

// Gives the Y of the table's top.
double DrawTable(CVerticalData& profile, const ProfileSheet& sheet, const SheetLayout& layout) {
  // Rows stack upwards in the order of profile.bands. With the frame's bottom at 100 and rows of 5
  // and 8 sheet units, the first takes 100 to 105, the second 105 to 113, and 113 is returned.
  double bottom = layout.innerFrame.minY;
  for (const CVerticalItem& band : profile.bands) {
    // A hidden band leaves bottom untouched, so the rows above it close up.
    if (!band.drawn) continue;
    BandPlace row{.side = Side::Right, .bottom = bottom, .height = sheet.Paper(band.height)};
    DrawRow(sheet, layout, band.caption, row);
    for (const auto& [left, right, draw] : kBandDrawers) {
      if (band.type != left && band.type != right) continue;
      row.side = band.type == right ? Side::Right : Side::Left;
      draw(profile, sheet, row);
    }
    bottom = row.Top();
  }
  return bottom;
}

// The ground line comes first, because DrawPlatforms places its flags with GroundPointAt, which
// reads the ground line as last drawn. If it came later, the flags would stand on the former
// ground.
void DrawSurroundings(CVerticalData& profile, const ProfileSheet& sheet) {
  profile.DrawGroundLine(sheet);
  profile.DrawStructLimitLine(sheet, StructLimit::Upper);
  profile.DrawStructLimitLine(sheet, StructLimit::Lower);
  profile.DrawContacts(sheet);
  profile.DrawRoadRivers(sheet);
  profile.DrawStakeBases(sheet);
  profile.DrawControlPoints(sheet);
  profile.DrawEPipes(sheet);
  profile.DrawParallelEPipes(sheet);
  profile.DrawPlatforms(sheet);
}

void EraseEntitiesOf(auto&... itemLists) { (EraseAllSectionEntities(itemLists), ...); }

}  // namespace

// Both early returns come before the first entity is drawn, so neither leaves half a sheet.
// Nothing is erased here; Redraw does that first, or a second copy would lie over the old one.
bool CVerticalData::Draw(KdDbBlockTableRecord& block) {
  const CVerticalConfigSvr config(OpenMode::Read, block.database(), IfMissing::Create);
  if (!config) return false;
  const auto layout = ComputeSheetLayout(*config, route.GetRightLength());
  if (!layout) {
    kdedPrintLine(layout.why());
    return false;
  }

  const KdDbWorkingDatabaseScope working(*block.database());
  const ProfileSheet sheet(block, *config, sheetIds);
  DrawFrame(sheet.pen, layout->outerFrame);
  DrawFrame(sheet.pen, layout->innerFrame);
  DrawGrid(sheet);
  DrawRuler(sheet);
  DrawGradeLine(sheet);
  // The table precedes the three calls below, since its top is known only once its rows are
  // stacked.
  const double tableTop = DrawTable(*this, sheet, *layout);
  DrawStartEnd(sheet, tableTop);
  DrawInterBC(sheet, tableTop);
  DrawOuterBC(sheet, tableTop);
  DrawSurroundings(*this, sheet);
  return true;
}

void CVerticalData::EraseEntities() {
  for (KdDbObjectIdArray* ids : {&groundLineIds, &upperLimitIds, &lowerLimitIds, &sheetIds}) ::EraseEntities(*ids);
  // The items in these lists own what was drawn for them, as a construction method does through
  // drawnIds. Another list of that sort has to be named here, or its old entities survive a
  // redraw.
  EraseEntitiesOf(pipes, parallelPipes, pileFoundations, lowerLimits, upperLimits, constructionMethods, controlPoints,
                  roadsAndRivers);
}

bool CVerticalData::Redraw() {
  if (!database()) return false;
  EraseEntities();
  return Draw(database()->modelSpace());
}
