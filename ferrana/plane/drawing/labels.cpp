/*
 * Turns a point, the line's direction there and the plan settings into label texts, leaders and
 * ticks. The variants that take a centre line look the direction up and hand it to those that take
 * a direction. A coordinate label goes through two stages: sketching works out a CoordLabel
 * without a pen, then drawing or drafting puts out its two legs and two texts. Nothing is kept
 * between calls but the id of the last query tick on either line, which the route holds.
 */
#include "ferrana/plane/drawing/labels.h"

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/number_text.h"

namespace {

constexpr Layer kQueryLayer{"里程查询", KdColor::ByBlock};

// Paper millimetres.
constexpr double kCoordSlantLength = 36, kCoordShelfLength = 25, kQueryTickLength = 20;

constexpr double kCoordSlantAngle = 63 * kPi / 180;  // between the line and the first leg
constexpr double kCaptionGap = 0.2;                  // between a leader and its texts, in heights of the lower text

// A line of one point has no direction, and is labelled as if it ran east.
KdGeVector3d DirectionAt(const KdGeCurve& centreLine, const KdGePoint3d& point) {
  return centreLine.firstDerivAt(point).value_or(kXAxis);
}

}  // namespace

// The result refers to a string inside the settings, so they must outlive its use.
const std::string& MarkOf(const CPlaneConfig& config, Side side) {
  return side == Side::Left ? config.leftMark : config.rightMark;
}

std::string FormatLineStakeText(const CPlaneRoute& route, const CPlaneConfig& config, Side side, double stake,
                                int decimals) {
  return MarkOf(config, side) + route.Line(side).stakePrefix + FormatStake(stake, decimals);
}

// The sign picks the word and is then dropped: 1200 before and 1212.345 after give -12.345,
// written as a short chain of 12.345m. Zero counts as a long chain.
std::string FormatBrokenChainText(const CPlaneRoute& route, const CPlaneConfig& config, Side side, double stakeAfter,
                                  double difference) {
  return "=" + MarkOf(config, side) + route.right.stakePrefix + FormatStake(stakeAfter, kStakeDecimals) + " " +
         Text(difference < 0 ? Str::ShortChain : Str::LongChain) + FormatFixed(std::abs(difference), kStakeDecimals) +
         "m";
}

// The hyphen is a separator, not a sign: with two decimals, y = -5 gives X--5.00.
std::string FormatNorthing(const KdGePoint3d& point, const CPlaneConfig& config) {
  return "X-" + FormatFixed(point.y, config.coordinateDecimals);
}

std::string FormatEasting(const KdGePoint3d& point, const CPlaneConfig& config) {
  return "Y-" + FormatFixed(point.x, config.coordinateDecimals);
}

// The rotation is the same on both sides and the alignment does the rest. On a line running east
// the text is turned 90 degrees; on the left it starts at its point and runs north, on the right
// it ends there and so lies to the south.
TextLayout OutwardLayout(const KdGeVector3d& direction, Side side, double height) {
  return {.height = height,
          .align = side == Side::Left ? TextAlign::LeftMiddle : TextAlign::RightMiddle,
          .rotation = direction.left().angleOnPlane()};
}

// Length and heights are in drawing units: the caller applies the scale, unlike for coordinate
// labels.
void DrawLeaderText(const LabelPens& pens, const KdGePoint3d& point, const KdGeVector3d& direction,
                    const Leader& leader) {
  const KdGePoint3d end = point + SideNormal(direction, leader.side) * leader.length;
  pens.line.Line(point, end);

  // On either side the texts are laid out to read towards the left of the line, so "up" is back along it; the pen
  // turns those that would then read upside down.
  const KdGePoint3d middle = kdgeMidPoint(point, end);
  // The lower caption's height sets the gap on both sides, so it counts even when that text is
  // empty. A height of 4 gives 0.8.
  const KdGeVector3d up = -direction.normal() * (kCaptionGap * leader.below.height);
  const double rotation = direction.left().angleOnPlane();
  const auto write = [&](const Leader::Caption& caption, const KdGePoint3d& at, TextAlign align) {
    if (!caption.text.empty()) pens.text.Text(caption.text, at, {caption.height, align, rotation});
  };
  write(leader.above, middle + up, TextAlign::CenterBaseline);
  write(leader.below, middle - up, TextAlign::CenterTop);
}

void DrawLeaderLabel(const LabelPens& pens, const KdGeCurve& centreLine, const KdGePoint3d& point,
                     const Leader& leader) {
  DrawLeaderText(pens, point, DirectionAt(centreLine, point), leader);
}

void DrawCoordLabel(const LabelPens& pens, const CPlaneConfig& config, const KdGePoint3d& point,
                    const KdGeVector3d& direction, CoordLabelMode mode) {
  DrawCoordLabel(pens, SketchCoordLabel(config, point, direction, mode));
}

CoordLabel SketchCoordLabel(const CPlaneConfig& config, const KdGePoint3d& point, const KdGeVector3d& direction,
                            CoordLabelMode mode) {
  using enum CoordLabelMode;
  const KdGeVector3d along = direction.normal() * (mode == AheadLeft || mode == AheadRight ? 1 : -1);
  const KdGeVector3d aside = SideNormal(direction, mode == AheadLeft || mode == BackLeft ? Side::Left : Side::Right);
  // The first leg for BackLeft on a line running east, at a scale factor of 1: 36 long, it goes
  // 16.3 west and 32.1 north, and the second leg then runs 25 further west.
  const KdGeVector3d slant = along * std::cos(kCoordSlantAngle) + aside * std::sin(kCoordSlantAngle);

  const double scale = config.ScaleFactor();
  const KdGePoint3d knee = point + slant * (kCoordSlantLength * scale);
  const KdGePoint3d end = knee + along * (kCoordShelfLength * scale);
  const TextLayout layout{
      .height = config.GetDigitHeight(), .align = TextAlign::Centered, .rotation = direction.angleOnPlane()};
  const KdGePoint3d middle = kdgeMidPoint(knee, end);
  // Taken from the line's direction and not from `along`, so the northing stays on the same side
  // of the second leg in all four modes.
  const KdGeVector3d up = SideNormal(direction, Side::Left) * layout.height;
  // The order must match the fields of CoordLabel; swapping the two texts or their two positions
  // would still compile.
  return {point,       knee,        end,   FormatNorthing(point, config), FormatEasting(point, config),
          middle + up, middle - up, layout};
}

CoordLabel SketchCoordLabelAt(const CPlaneConfig& config, const KdGeCurve& centreLine, const KdGePoint3d& point,
                              CoordLabelMode mode) {
  return SketchCoordLabel(config, point, DirectionAt(centreLine, point), mode);
}

void DrawCoordLabel(const LabelPens& pens, const CoordLabel& label) {
  pens.line.Line(label.point, label.knee);
  pens.line.Line(label.knee, label.end);
  pens.text.Text(label.north, label.northAt, label.layout);
  pens.text.Text(label.east, label.eastAt, label.layout);
}

// Puts out the same pieces as DrawCoordLabel, so a change to one belongs in the other. The label
// is taken by value so that its texts can be moved out.
void DraftCoordLabel(Drafts& drafts, std::size_t linePen, std::size_t textPen, CoordLabel label) {
  drafts.Line(linePen, label.point, label.knee);
  drafts.Line(linePen, label.knee, label.end);
  drafts.Text(textPen, std::move(label.north), label.northAt, label.layout);
  drafts.Text(textPen, std::move(label.east), label.eastAt, label.layout);
}

void DrawCoordLabelAt(const LabelPens& pens, const CPlaneConfig& config, const KdGeCurve& centreLine,
                      const KdGePoint3d& point, CoordLabelMode mode) {
  DrawCoordLabel(pens, config, point, DirectionAt(centreLine, point), mode);
}

void DrawStakeQueryLabel(CPlaneRoute& route, const CPlaneConfig& config, Side side, const KdGePoint3d& point) {
  const KdGeVector3d outwards = SideNormal(DirectionAt(route.Line(side).centreLine, point), side);
  // A reference, so that the new id below lands in the route and the next query can find this
  // tick.
  KdDbObjectId& tick = side == Side::Left ? route.leftQueryTickId : route.rightQueryTickId;
  // Must come before the assignment, which overwrites the sole id kept here for the old tick.
  EraseEntity(tick);
  tick = Pen().On(kQueryLayer).Line(point, point + outwards * (kQueryTickLength * config.ScaleFactor()));
}
