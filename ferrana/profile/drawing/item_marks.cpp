// The marks of the items along the line. Each item owns its entities, by which a double-click finds it.
#include <fmt/printf.h>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/stake_marks.h"
#include "korvo/database/annotations.h"

namespace {

constexpr Layer kCrossingLayer{Str::LayerRoadRiver, KdColor::Green};
constexpr Layer kPileLayer{Str::LayerPileFoundation, KdColor::Blue};
constexpr Layer kControlPointLayer{Str::LayerControlPoint, KdColor::Yellow};
constexpr Layer kPipeLayer{Str::LayerPipe, KdColor::Red};
constexpr Layer kParallelPipeLayer{Str::LayerParallelPipe, KdColor::Red};

// Paper millimetres.
constexpr double kCrossingStaff = 30, kCrossingTextGap = 0.5, kPileArm = 15, kPipeLeader = 35;
constexpr double kControlArm = 20, kControlTriangle = 2, kControlTextIndent = 2, kControlTextGap = 1;

constexpr double kPileTextGap = 1;  // sheet units
constexpr int kItemDecimals = 2, kControlDecimals = 3;

// The strokes of the marks are whole sheet units long.
double StrokeLength(const ProfileSheet& sheet, double millimetres) { return std::trunc(sheet.Paper(millimetres)); }

TextLayout Annotation(const ProfileSheet& sheet, TextAlign align = {}, double rotation = 0) {
  return {.height = sheet.AnnotationHeight(), .align = align, .rotation = rotation};
}

// A staff from the ground, with the name on its left and the chainage on its right. What exists already hangs below.
void DrawMarkOnGround(const CVerticalData& profile, const ProfileSheet& sheet, const Pen& pen, const CSection& item,
                      DesignType type) {
  const auto ground = GroundPointAt(profile, StakeAxis(profile, sheet).X(item));
  // Without ground at that X there is nothing to stand on, so the item stays without a mark.
  if (!ground) return;

  // A negative length turns the staff and its middle downwards with the same code. Truncation is
  // towards zero, so both directions match: 15 sheet units put the texts 7 above the ground, -15
  // puts them 7 below.
  const double length = StrokeLength(sheet, type == DesignType::Existing ? -kCrossingStaff : kCrossingStaff);
  const KdGePoint3d middle = *ground + kYAxis * std::trunc(length / 2);
  const KdGeVector3d gap = kXAxis * sheet.Paper(kCrossingTextGap);
  pen.Line(*ground, *ground + kYAxis * length);
  // Turned a quarter to the left, a text extends to the left of its baseline and to the right of
  // its top, so the two alignments keep both texts off the staff.
  pen.Text(item.name, middle - gap, Annotation(sheet, TextAlign::CenterBaseline, kHalfPi));
  pen.Text(StakeLabel(profile, item.stake), middle + gap, Annotation(sheet, TextAlign::CenterTop, kHalfPi));
}

// It rises from elevation zero wherever the pipe lies: only its label tells the elevation.
void DrawPipeOrdinate(const ProfileSheet& sheet, const Pen& pen, double x, const std::string& label, double elevation) {
  auto dimension = std::make_unique<KdDbOrdinateDimension>();
  dimension->definingPoint = {x, 0};
  dimension->leaderEndPoint = {x, StrokeLength(sheet, kPipeLeader)};
  dimension->text = fmt::sprintf("%s H=%s", label, FormatFixed(elevation, kItemDecimals));
  // pen.Add takes over the dimension and leaves the pointer here empty, so the settings go to what
  // it returns.
  ApplyDimensionSettings(pen.Add(std::move(dimension)), GetTextStyleHzId(sheet.block.database()), 1,
                         sheet.AnnotationHeight());
}

}  // namespace

// A refresh replaces the passages along with the route, so it is the sheet that erases their marks.
void CVerticalData::DrawContacts(const ProfileSheet& sheet) {
  const Pen pen = sheet.pen.On(kCrossingLayer).WithStyleHz();
  for (CContact& contact : route.contacts) {
    // The pen collects into the contact's own array instead of the sheet's, hence the copy
    // afterwards. Clearing comes first, or the ids of an earlier drawing would be copied along.
    ClearIdArray(contact.drawnIds);
    DrawMarkOnGround(*this, sheet, pen.For(contact.drawnIds), contact, DesignType::Designed);
    sheetIds.insert(sheetIds.end(), contact.drawnIds.begin(), contact.drawnIds.end());
  }
}

void CVerticalData::DrawRoadRivers(const ProfileSheet& sheet) {
  const Pen pen = sheet.pen.On(kCrossingLayer).WithStyleHz();
  // These ids stay with the crossing and are not copied to sheetIds, unlike those of the contacts.
  for (CRoadRiver& crossing : roadsAndRivers)
    DrawMarkOnGround(*this, sheet, pen.For(crossing.drawnIds), crossing, crossing.designType);
}

void CVerticalData::DrawStakeBases(const ProfileSheet& sheet) {
  const Pen layerPen = sheet.pen.On(kPileLayer).WithStyleHz();
  const KdGeVector3d arm = kXAxis * StrokeLength(sheet, kPileArm), gap = kYAxis * kPileTextGap;
  for (CStakeBase& pile : pileFoundations) {
    const Pen pen = layerPen.For(pile.drawnIds);
    const double x = StakeAxis(*this, sheet).X(pile);
    const KdGePoint3d top{x, pile.topElevation}, bottom{x, pile.bottomElevation};
    // The top's arm points left and the bottom's right, so that the labels stay apart even on a
    // short pile. The bottom's text is aligned right to end with its arm. A top at 12.5 reads
    // 12.50↓.
    pen.Line(top - arm, top);
    pen.Text(FormatFixed(top.y, kItemDecimals) + "↓", top - arm + gap, Annotation(sheet));
    pen.Line(bottom, bottom + arm);
    pen.Text("↑" + FormatFixed(bottom.y, kItemDecimals), bottom + arm + gap, Annotation(sheet, kRightOfBaseline));
    pen.Line(top, bottom);
  }
}

void CVerticalData::DrawControlPoints(const ProfileSheet& sheet) {
  const Pen layerPen = sheet.pen.On(kControlPointLayer).WithStyleHz();
  // The triangle stands on its apex at the point, as high as `up` and twice `half` wide. The half
  // is truncated again, so a height of 3 gives a width of 2.
  const KdGeVector3d up = kYAxis * StrokeLength(sheet, kControlTriangle), half = kXAxis * std::trunc(up.y / 2);
  const KdGeVector3d toText{-sheet.Paper(kControlTextIndent), sheet.Paper(kControlTextGap)};
  for (CControlPoint& point : controlPoints) {
    const Pen pen = layerPen.For(point.drawnIds);
    const KdGePoint3d at{StakeAxis(*this, sheet).X(point), point.elevation};
    pen.Line(at - kXAxis * StrokeLength(sheet, kControlArm), at);
    // Aligned right, the text grows to the left over the arm, however long the note is.
    pen.Text(point.note + Text(Str::Elevation) + FormatFixed(at.y, kControlDecimals) + "m", at + toText,
             Annotation(sheet, kRightOfBaseline));
    pen.Polygon({at, at + up + half, at + up - half});
  }
}

void CVerticalData::DrawEPipes(const ProfileSheet& sheet) {
  const Pen pen = sheet.pen.On(kPipeLayer);
  for (CEPipe& pipe : pipes)
    DrawPipeOrdinate(sheet, pen.For(pipe.drawnIds), StakeAxis(*this, sheet).X(pipe),
                     pipe.name + StakeLabel(*this, pipe.stake), pipe.elevation);
}

void CVerticalData::DrawParallelEPipes(const ProfileSheet& sheet) {
  const Pen layerPen = sheet.pen.On(kParallelPipeLayer);
  const StakeAxis axis(*this, sheet);
  for (CParallelEPipe& pipe : parallelPipes) {
    // One pen for both ordinates and the line between them puts all three into the pipe's
    // drawnIds, so that a double-click on any of them finds the pipe.
    const Pen pen = layerPen.For(pipe.drawnIds);
    const double start = axis.X(pipe), end = axis.X(pipe.endStake, pipe.endMark != 0);
    DrawPipeOrdinate(sheet, pen, start, pipe.name + StakeLabel(*this, pipe.stake) + " " + pipe.material,
                     pipe.startElevation);
    DrawPipeOrdinate(sheet, pen, end, pipe.name + StakeLabel(*this, pipe.endStake), pipe.endElevation);
    // Drawn at elevation zero, where both ordinates have their feet, so the line shows the pipe's
    // extent and not its slope.
    pen.Line({start, 0}, {end, 0});
  }
}
