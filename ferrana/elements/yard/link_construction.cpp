#include "ferrana/elements/yard/link_construction.h"

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/elements/yard/link_drawing.h"
#include "ferrana/model/data_server.h"
#include "ferrana/model/limits.h"
#include "ferrana/plane/drawing/elements/crossover_geometry.h"
#include "korvo/editor/input.h"

namespace {

constexpr char kLinkFailed[] = "\n连接失败！";
constexpr double kReverseCurveStraight = 20;

constexpr bool IsPlausibleLength(double length) { return length >= 0 && length <= kMaxCoordinate; }

// None for an absurd parameter, and when the line is gone or no longer runs through the point.
std::optional<LinkSide> ReadSide(KdDbObjectId lineId, const YardLinkEnd& end) {
  const auto ends = GetLineEndPoints(lineId);
  const auto turnoutAngle = TurnoutAngle(end.turnoutNumber);
  if (!ends || !turnoutAngle || !IsPlausibleLength(end.legLength) || !IsPlausibleRadius(end.arcRadius))
    return std::nullopt;

  const LinkSide side{.line = {ends->start.inPlan(), ends->end.inPlan()},
                      .point = end.point.inPlan(),
                      .turnoutAngle = *turnoutAngle,
                      .legLength = end.legLength,
                      .radius = static_cast<double>(end.arcRadius)};
  return IsOnLine(side.line, side.point) ? std::optional(side) : std::nullopt;
}

std::optional<LinkLayout> ReadLayout(const CYardLink& link) {
  const KdDbObjectId firstLine = link.Id(YardSlot::FirstLine), secondLine = link.Id(YardSlot::SecondLine);
  const auto first = ReadSide(firstLine, link.first), second = ReadSide(secondLine, link.second);
  if (!first || !second || firstLine == secondLine || !IsPlausibleLength(link.intermediateStraight))
    return std::nullopt;
  return LinkLayout{*first, *second, link.intermediateStraight};
}

LinkResult ShapeOf(const CYardLink& link, const LinkLayout& layout) {
  switch (link.kind) {
    case YardLinkKind::LinkInnerInner:
      if (JoinsParallelLines(link)) return KdFailure{"\n请尝试用站场渡线命令进行连接！"};
      return BuildYardLinkInnerInner(layout);
    case YardLinkKind::LinkEndEnd:
      return JoinsParallelLines(link) ? BuildYardLinkEndEndParallel(layout) : BuildYardLinkEndEnd(layout);
    case YardLinkKind::LinkInnerEnd: return BuildYardLinkInnerEnd(layout);
    case YardLinkKind::ShortLinkInnerInner:
    case YardLinkKind::ShortCrossoverLink: return BuildShortLinkInnerInner(layout);
    case YardLinkKind::ShortLinkEndEnd: return BuildShortLinkEndEnd(layout);
    case YardLinkKind::ShortLinkInnerEnd: return BuildShortLinkInnerEnd(layout);
    case YardLinkKind::CrossoverLink: return BuildYardCrossover(layout);
  }
  return KdFailure{};
}

// The point keeps its height, and takes along an end of the line that lies there.
void MovePoint(KdDbObjectId line, KdGePoint3d& point, const KdGePoint3d& inPlan) {
  const KdGePoint3d moved{inPlan.x, inPlan.y, point.z};
  if (moved.isEqualTo(point)) return;
  MoveLineEndPoint(line, point, moved);
  point = moved;
}

CYardLink NewLink(YardLinkKind kind, const YardLinePick& first, const YardLinePick& second) {
  CYardLink link;
  link.kind = kind;
  link.Id(YardSlot::FirstLine) = first.line;
  link.Id(YardSlot::SecondLine) = second.line;
  link.first.point = first.point;
  link.second.point = second.point;
  return link;
}

enum class BrokenLinks { Keep, Purge };

KdDbObjectIdArray AddLink(const CYardLink& link, BrokenLinks brokenLinks) {
  const CPlaneDataSvr plane(OpenMode::Write);
  const auto built = plane ? BuildYardLink(link) : std::nullopt;
  if (!built) return {};
  plane->yardLinks.push_back(*built);
  if (brokenLinks == BrokenLinks::Purge) plane->PurgeYardLinks();
  return built->drawnIds;
}

}  // namespace

KdDbObjectIdArray LinkYardLines(const YardLinePick& first, const YardLinePick& second) {
  using enum YardLinkKind;
  constexpr YardLinkKind kByInnerPoints[] = {LinkEndEnd, LinkInnerEnd, LinkInnerInner};
  CYardLink link = NewLink(kByInnerPoints[first.inside + second.inside], first, second);
  if (link.kind == LinkEndEnd && JoinsParallelLines(link)) link.intermediateStraight = kReverseCurveStraight;
  return AddLink(link, BrokenLinks::Purge);
}

KdDbObjectIdArray ShortLinkYardLines(const YardLinePick& first, const YardLinePick& second) {
  using enum YardLinkKind;
  constexpr YardLinkKind kByInnerPoints[] = {ShortLinkEndEnd, ShortLinkInnerEnd, ShortLinkInnerInner};
  return AddLink(NewLink(kByInnerPoints[first.inside + second.inside], first, second), BrokenLinks::Purge);
}

KdDbObjectIdArray CrossoverYardLines(const YardLinePick& first, const YardLinePick& second) {
  return AddLink(NewLink(YardLinkKind::CrossoverLink, first, second), BrokenLinks::Keep);
}

KdDbObjectIdArray ShortCrossoverYardLines(const YardLinePick& first, const YardLinePick& second) {
  return AddLink(NewLink(YardLinkKind::ShortCrossoverLink, first, second), BrokenLinks::Keep);
}

std::optional<CYardLink> BuildYardLink(CYardLink link) {
  const auto layout = ReadLayout(link);
  const LinkResult shape = layout ? ShapeOf(link, *layout) : KdFailure{};
  if (!shape || !IsPlausiblePosition(shape->first.point) || !IsPlausiblePosition(shape->second.point)) {
    kdedPrompt((shape ? "" : shape.why()) + kLinkFailed);
    return std::nullopt;
  }

  DrawYardLink(link, *layout, *shape);
  MovePoint(link.Id(YardSlot::FirstLine), link.first.point, shape->first.point);
  MovePoint(link.Id(YardSlot::SecondLine), link.second.point, shape->second.point);
  link.intermediateStraight = shape->computedStraight.value_or(link.intermediateStraight);
  return link;
}

bool JoinsParallelLines(const CYardLink& link) {
  return AreLinesParallel(link.Id(YardSlot::FirstLine), link.Id(YardSlot::SecondLine));
}
