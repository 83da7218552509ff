#include "ferrana/plane/drawing/elements/platform_boxes.h"

#include "ferrana/cadutil/pen.h"
#include "ferrana/plane/drawing/elements/outline.h"
#include "korvo/database/annotations.h"

namespace {

// Outer is the side of a line that faces away from the other line.
enum class Box { Between, RightOuter, RightInner, LeftOuter, LeftInner };

struct PlatformLayout {
  PlatformType type;
  std::vector<Box> boxes;            // in drawing order
  std::vector<Box> onSingleTrack{};  // in their place, where the route has no left line
  bool oneWidth = false;             // a station of one line: all its boxes have the right platform's width
};

const PlatformLayout* FindLayout(PlatformType type) {
  using enum PlatformType;
  using enum Box;
  static const PlatformLayout kLayouts[] = {
      {Island, {Between}},
      {Side, {RightOuter, LeftOuter}, {RightOuter, RightInner}},
      {DoubleIsland, {LeftInner, RightInner}},
      {Mixed, {RightOuter, LeftOuter, Between}},
      {DoubleIslandMixed, {LeftInner, RightInner, RightOuter, LeftOuter}},
      {Custom, {}},
      {IslandAndLeft, {Between, LeftOuter}},
      {IslandAndRight, {Between, RightOuter}},
      {DoubleIslandAndLeft, {LeftInner, RightInner, LeftOuter}},
      {DoubleIslandAndRight, {LeftInner, RightInner, RightOuter}},
      {RightLineBothSides, {RightOuter, RightInner}, {RightOuter, RightInner}},
      {RightLineLeftSide, {RightInner}, {RightInner}},
      {RightLineRightSide, {RightOuter}, {RightOuter}},
      {.type = LeftLineBothSides, .boxes = {LeftInner, LeftOuter}, .oneWidth = true},
      {.type = LeftLineLeftSide, .boxes = {LeftOuter}, .oneWidth = true},
      {.type = LeftLineRightSide, .boxes = {LeftInner}, .oneWidth = true},
  };
  const auto layout = std::ranges::find(kLayouts, type, &PlatformLayout::type);
  return layout == std::end(kLayouts) ? nullptr : &*layout;
}

// Without a place opposite the station's ends, the left line is taken at the station's own chainage.
LineRange RangeOnLeftLine(const StakedLine& left, const CPlatform& platform, const LineRange& onRight) {
  if (const auto opposite = RangeOpposite(onRight, left.line.centreLine)) return *opposite;
  const double centre = left.chainage.DistanceAtStake(platform.stake, platform.stakeMark != 0);
  return {left.line.centreLine, centre - platform.length / 2, centre + platform.length / 2};
}

// An outline that lies off its lines altogether is left out.
void AddBox(std::vector<KdGeCurve>& outlines, const OutlineEdge& out, const OutlineEdge& back) {
  const std::vector<KdGePoint3d> corners = ComputeOutline(out, back);
  if (!corners.empty()) outlines.push_back(PolylineThrough(corners, {}, /*closed=*/true));
}

void AddBoxBesideLine(std::vector<KdGeCurve>& outlines, double gap, const LineRange& range, Side side, double width) {
  AddBox(outlines, {range, side, gap}, {range, side, gap + width});
}

void AddBoxBetweenLines(std::vector<KdGeCurve>& outlines, double gap, const LineRange& onRight,
                        const LineRange& onLeft) {
  AddBox(outlines, {onRight, Side::Left, gap}, {onLeft, Side::Right, gap});
}

}  // namespace

std::vector<KdGeCurve> OutlinePlatformBoxes(const StakedLine& left, const CPlatform& platform, double centre) {
  const PlatformLayout* layout = FindLayout(platform.type);
  // Measured along the line, so that a broken chain inside the station does not change its length.
  const auto onRight =
      ClipToLine({left.route.right.centreLine, centre - platform.length / 2, centre + platform.length / 2});
  if (!layout || !onRight) return {};

  const double gap = left.config.stationToLineSpacing;
  const LineRange onLeft = RangeOnLeftLine(left, platform, *onRight);
  const double rightWidth = platform.rightWidth, leftWidth = layout->oneWidth ? rightWidth : platform.leftWidth;
  std::vector<KdGeCurve> outlines;
  for (const Box box : left.route.HasLeftLine() ? layout->boxes : layout->onSingleTrack) {
    switch (box) {
      case Box::Between: AddBoxBetweenLines(outlines, gap, *onRight, onLeft); break;
      case Box::RightOuter: AddBoxBesideLine(outlines, gap, *onRight, Side::Right, rightWidth); break;
      case Box::RightInner: AddBoxBesideLine(outlines, gap, *onRight, Side::Left, rightWidth); break;
      case Box::LeftOuter: AddBoxBesideLine(outlines, gap, onLeft, Side::Left, leftWidth); break;
      case Box::LeftInner: AddBoxBesideLine(outlines, gap, onLeft, Side::Right, leftWidth); break;
    }
  }
  return outlines;
}

std::unique_ptr<KdDbHatch> HatchOfPlatform(const CPlaneConfig& config, const KdGeCurve& outline) {
  auto hatch = std::make_unique<KdDbHatch>();
  hatch->loops = {outline.vertices()};
  hatch->pattern = kDiagonalPattern;
  hatch->patternScale = config.ScaleFactor();
  return hatch;
}
