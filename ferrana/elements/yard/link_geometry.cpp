#include "ferrana/elements/yard/link_geometry.h"

namespace {

constexpr double kTolerance = KdGeContext::gTol.equalPoint;
constexpr char kLinesTooFarApart[] = "\n两直线相距太远，不适合普通连接！";

LinkResult NoFit() { return KdFailure{}; }

Heading AsDrawn(const LinkSide& side) { return {side.point, side.line.Direction().normal()}; }

// Along the side's line, the way that `travel` points. None when it is square to the line, which leaves the way open.
std::optional<Heading> Along(const LinkSide& side, const KdGeVector3d& travel) {
  const double agreement = AsDrawn(side).direction.dot(travel);
  if (std::abs(agreement) <= kTolerance) return std::nullopt;
  return agreement > 0 ? AsDrawn(side) : AsDrawn(side).Reversed();
}

// Into the line at one of its ends; at an inner point, the way that `travel` points.
std::optional<Heading> Arrival(const LinkSide& side, const KdGeVector3d& travel) {
  if (side.point.isEqualTo(side.line.start)) return AsDrawn(side);
  if (side.point.isEqualTo(side.line.end)) return AsDrawn(side).Reversed();
  return Along(side, travel);
}

// Whether some of the line is left beyond the point, for a train that enters it with this heading.
bool LeavesTrack(const LinkSide& side, const Heading& arrival, const KdGePoint3d& point) {
  return std::max(arrival.Ahead(side.line.start), arrival.Ahead(side.line.end)) > arrival.Ahead(point) + kTolerance;
}

bool IsEndOf(const LineEnds& line, const KdGePoint3d& point) {
  return point.isEqualTo(line.start) || point.isEqualTo(line.end);
}

// A line that was picked at an end follows the link to the point. One that was picked inside keeps its length.
bool CanMeetAt(const LinkSide& side, const Heading& arrival, const KdGePoint3d& point) {
  return LeavesTrack(side, arrival, point) && (IsEndOf(side.line, side.point) || IsOnLine(side.line, point));
}

KdGeVector3d Chord(const LinkLayout& layout) { return layout.second.point - layout.first.point; }

// The headings with which the link leaves the first line and enters the second.
struct Passage {
  Heading from, to;
};

std::optional<Passage> BetweenEnds(const LinkLayout& layout) {
  const auto back = Arrival(layout.first, -Chord(layout)), to = Arrival(layout.second, Chord(layout));
  if (!back || !to) return std::nullopt;
  return Passage{back->Reversed(), *to};
}

// The ordinary links lead onwards only: the second end must not lie behind the first.
std::optional<Passage> BetweenFacingEnds(const LinkLayout& layout) {
  const auto passage = BetweenEnds(layout);
  return passage && passage->from.Ahead(passage->to.point) >= -kTolerance ? passage : std::nullopt;
}

struct Turnout {
  Heading leg;
  Side hand;
};

// The turnout that faces the target and branches off to its side. None for a target abreast or straight ahead, and
// at a line's end when it would face back along the line, so that no train could reach it.
std::optional<Turnout> TurnoutTowards(const LinkSide& side, const KdGePoint3d& target) {
  const auto main = Along(side, target - side.point);
  if (!main || std::abs(main->Aside(target)) <= kTolerance) return std::nullopt;
  if (!LeavesTrack(side, main->Reversed(), side.point)) return std::nullopt;
  const Side hand = main->Aside(target) > 0 ? Side::Left : Side::Right;
  return Turnout{main->Turned(TurnSign(hand) * side.turnoutAngle), hand};
}

// Along the two legs. The second turnout has the hand of the first, as in a crossover.
std::optional<Passage> BetweenTurnouts(const LinkLayout& layout) {
  const auto turnout = TurnoutTowards(layout.first, layout.second.point);
  const auto main = Arrival(layout.second, Chord(layout));
  if (!turnout || !main) return std::nullopt;
  return Passage{turnout->leg, main->Turned(TurnSign(turnout->hand) * layout.second.turnoutAngle)};
}

// The middle of every short link, added to halves that have their legs already.
LinkResult JoinHalves(const LinkLayout& layout, const Passage& passage, LinkHalf first, LinkHalf second) {
  const auto way = JoinHeadings(passage.from, passage.to, layout.first.radius, layout.second.radius);
  if (!way) return NoFit();
  first.arc = way->first;
  second.arc = way->second;
  return LinkShape{.first = first, .second = second, .computedStraight = way->straight};
}

}  // namespace

bool IsOnLine(const LineEnds& line, const KdGePoint3d& point) {
  return KdGeCurve::line(line.start, line.end).distAtPoint(point).has_value();
}

LinkResult BuildYardLinkInnerInner(const LinkLayout& layout) {
  const auto legs = BetweenTurnouts(layout);
  const auto arc = legs ? RoundCorner(legs->from, legs->to, layout.first.radius) : std::nullopt;
  if (!arc || legs->from.Ahead(arc->start.point) < 0 || legs->to.Ahead(arc->End().point) > 0) return NoFit();
  return LinkShape{
      .first = {.point = layout.first.point, .legEnd = arc->start.point, .arc = arc, .hasTurnoutMark = true},
      .second = {.point = layout.second.point, .legEnd = arc->End().point, .hasTurnoutMark = true},
      .hasEndMarks = false};
}

LinkResult BuildYardLinkEndEndParallel(const LinkLayout& layout) {
  const auto ends = BetweenFacingEnds(layout);
  if (!ends || !ends->from.direction.isCodirectionalTo(ends->to.direction)) return NoFit();
  const double offset = ends->from.Aside(ends->to.point);
  const auto way = ShiftSideways(ends->from, offset, layout.first.radius, layout.straight, layout.second.radius);
  if (!way || !CanMeetAt(layout.second, ends->to, way->second.End().point)) return NoFit();
  return LinkShape{.first = {.point = layout.first.point, .arc = way->first},
                   .second = {.point = way->second.End().point, .arc = way->second}};
}

LinkResult BuildYardLinkEndEnd(const LinkLayout& layout) {
  const auto ends = BetweenFacingEnds(layout);
  const auto arc = ends ? RoundCorner(ends->from, ends->to, layout.first.radius) : std::nullopt;
  if (!arc || !CanMeetAt(layout.first, ends->from.Reversed(), arc->start.point) ||
      !CanMeetAt(layout.second, ends->to, arc->End().point))
    return NoFit();
  return LinkShape{.first = {.point = arc->start.point, .arc = arc}, .second = {.point = arc->End().point}};
}

LinkResult BuildYardLinkInnerEnd(const LinkLayout& layout) {
  const auto turnout = TurnoutTowards(layout.first, layout.second.point);
  const auto to = turnout ? Arrival(layout.second, turnout->leg.direction) : std::nullopt;
  const auto arc = to ? RoundCorner(turnout->leg, *to, layout.first.radius) : std::nullopt;
  if (!arc || turnout->leg.Ahead(arc->start.point) < 0) return NoFit();

  const KdGePoint3d end = arc->End().point;
  if (!LeavesTrack(layout.second, *to, end)) return KdFailure{kLinesTooFarApart};
  // The arc's end becomes the second point, so it must call for the same turnout when the link is rebuilt.
  const auto rebuilt = TurnoutTowards(layout.first, end);
  if (!CanMeetAt(layout.second, *to, end) || !rebuilt || rebuilt->leg.direction != turnout->leg.direction)
    return NoFit();
  return LinkShape{
      .first = {.point = layout.first.point, .legEnd = arc->start.point, .arc = arc, .hasTurnoutMark = true},
      .second = {.point = end}};
}

LinkResult BuildShortLinkInnerInner(const LinkLayout& layout) {
  const auto legs = BetweenTurnouts(layout);
  if (!legs) return NoFit();
  const Passage middle{legs->from.Advanced(layout.first.legLength), legs->to.Advanced(-layout.second.legLength)};
  return JoinHalves(layout, middle, {.point = layout.first.point, .legEnd = middle.from.point},
                    {.point = layout.second.point, .legEnd = middle.to.point});
}

LinkResult BuildShortLinkEndEnd(const LinkLayout& layout) {
  const auto ends = BetweenEnds(layout);
  if (!ends) return NoFit();
  return JoinHalves(layout, *ends, {.point = layout.first.point}, {.point = layout.second.point});
}

LinkResult BuildShortLinkInnerEnd(const LinkLayout& layout) {
  const auto turnout = TurnoutTowards(layout.first, layout.second.point);
  const auto to = Arrival(layout.second, Chord(layout));
  if (!turnout || !to) return NoFit();
  const Heading from = turnout->leg.Advanced(layout.first.legLength);
  return JoinHalves(layout, {from, *to}, {.point = layout.first.point, .legEnd = from.point, .hasTurnoutMark = true},
                    {.point = layout.second.point});
}

LinkResult BuildYardCrossover(const LinkLayout& layout) {
  const auto turnout = TurnoutTowards(layout.first, layout.second.point);
  if (!turnout) return NoFit();
  const LineEnds& line = layout.second.line;
  const auto end = IntersectLines(turnout->leg.point, turnout->leg.direction, line.start, line.end);
  if (!end || turnout->leg.Ahead(*end) <= kTolerance || !IsOnLine(line, *end)) return NoFit();
  return LinkShape{.first = {.point = layout.first.point, .legEnd = end}, .second = {.point = layout.second.point}};
}
