#include "ferrana/plane/drawing/elements/platform_boxes.h"

#include "ferrana/cadutil/pen.h"
#include "ferrana/plane/drawing/elements/outline.h"
#include "korvo/database/annotations.h"

namespace {

constexpr Layer kPlatformLayer{"车站", KdColor::Cyan};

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

void DrawBox(const CPlaneConfig& config, CPlatform& platform, const OutlineEdge& out, const OutlineEdge& back) {
  const std::vector<KdGePoint3d> corners = ComputeOutline(out, back);
  if (corners.empty()) return;

  const Pen pen(platform.drawnIds);
  const KdGeCurve outline = PolylineThrough(corners, {}, /*closed=*/true);
  pen.On(kPlatformLayer).Curve(outline);
  if (!config.hatchStations) return;

  auto hatch = std::make_unique<KdDbHatch>();
  hatch->loops = {outline.vertices()};
  hatch->pattern = kDiagonalPattern;
  hatch->patternScale = config.ScaleFactor();
  pen.Add(std::move(hatch));
}

void DrawPlatformBesideLine(const CPlaneConfig& config, CPlatform& platform, const LineRange& range, Side side,
                            double width) {
  const double gap = config.stationToLineSpacing;
  DrawBox(config, platform, {range, side, gap}, {range, side, gap + width});
}

void DrawPlatformBetweenLines(const CPlaneConfig& config, CPlatform& platform, const LineRange& onRight,
                              const LineRange& onLeft) {
  const double gap = config.stationToLineSpacing;
  DrawBox(config, platform, {onRight, Side::Left, gap}, {onLeft, Side::Right, gap});
}

}  // namespace

void DrawPlatformBoxes(const StakedLine& left, CPlatform& platform, double centre) {
  const PlatformLayout* layout = FindLayout(platform.type);
  // Measured along the line, so that a broken chain inside the station does not change its length.
  const auto onRight =
      ClipToLine({left.route.right.centreLine, centre - platform.length / 2, centre + platform.length / 2});
  if (!layout || !onRight) return;

  const CPlaneConfig& config = left.config;
  const LineRange onLeft = RangeOnLeftLine(left, platform, *onRight);
  const double rightWidth = platform.rightWidth, leftWidth = layout->oneWidth ? rightWidth : platform.leftWidth;
  for (const Box box : left.route.HasLeftLine() ? layout->boxes : layout->onSingleTrack) {
    switch (box) {
      case Box::Between: DrawPlatformBetweenLines(config, platform, *onRight, onLeft); break;
      case Box::RightOuter: DrawPlatformBesideLine(config, platform, *onRight, Side::Right, rightWidth); break;
      case Box::RightInner: DrawPlatformBesideLine(config, platform, *onRight, Side::Left, rightWidth); break;
      case Box::LeftOuter: DrawPlatformBesideLine(config, platform, onLeft, Side::Left, leftWidth); break;
      case Box::LeftInner: DrawPlatformBesideLine(config, platform, onLeft, Side::Right, leftWidth); break;
    }
  }
}
