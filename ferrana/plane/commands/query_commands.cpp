/*
 * Tells or marks chainages, places and directions, and switches the annotations of a route. A
 * query that starts from a picked point or segment searches all routes, while one that starts from
 * a chainage keeps to the route selected in the panel. Input is asked for before any data are
 * opened, so a cancelled prompt ends the command with nothing held open. Results are printed on
 * the command line or drawn as marks, and the switches flip a flag kept in the route before they
 * redraw.
 */
#include "ferrana/plane/commands/query_commands.h"

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "ferrana/plane/drawing/azimuths.h"
#include "ferrana/plane/panel/current_route.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/input.h"

namespace {

constexpr int kQueryDecimals = 4;

// Of the first line on which the point lies, at its place there.
std::optional<std::string> DescribeStake(const CPlaneData& plane, const CPlaneConfig& config,
                                         const KdGePoint3d& point) {
  const auto describe = [&](const char* format, const CPlaneRoute& route, Str line, const KdGePoint3d& place,
                            double stake) {
    // The axes are swapped on purpose: the northing y is printed as X and the easting x as Y, as
    // surveyors write them. A point with x = 500 and y = 300 reads X=300.0000 Y=500.0000.
    return fmt::sprintf(format, route.name, Text(line), Text(Str::Stake), FormatFixed(stake, kQueryDecimals),
                        Text(Str::Coordinates), FormatFixed(place.y, kQueryDecimals),
                        FormatFixed(place.x, kQueryDecimals));
  };
  for (const auto& route : plane.routes) {
    // The point is first brought onto the line, and the chainage is read at that place, not at the
    // picked point. The left line is tried only when the right one gives no place or no chainage,
    // so near both lines the right one answers.
    const auto right = route->PlaceOnLine(Side::Right, point);
    if (const auto stake = right ? route->GetRightStakeByPos(*right) : std::nullopt)
      return describe("%s_%s_%s=%s %s X=%s Y=%s", *route, Str::RightLine, *right, *stake);
    const auto left = route->PlaceOnLine(Side::Left, point);
    if (const auto stake = left ? route->GetLeftStakeByPos(config, *left) : std::nullopt)
      return describe("%s %s %s ：%s %s X=%s Y=%s", *route, Str::LeftLine, *left, *stake);
  }
  return std::nullopt;
}

// Without a number for the side, short of a cancel, 0 is taken. A cancel or a number other than 0
// and 1 drops the whole query. Typing 1200 and then 1 gives stake 1200 with afterChain set.
std::optional<MarkedStake> AskMarkedStake() {
  const auto stake = kdedGetReal(Text(Str::AskStake));
  if (!stake) return std::nullopt;
  const auto answer = kdedGetInt(Text(Str::AskChainSide));
  const int side = answer.value_or(0);
  if (answer.isCancel() || (side != 0 && side != 1)) return std::nullopt;
  return MarkedStake{.stake = *stake, .afterChain = side == 1};
}

// To a tenth of a millimetre, without trailing zeros.
std::string FormatMetres(double value) { return kdutFormatReal(RoundToDecimals(kQueryDecimals, value)); }

// East comes first here, as the point would be typed.
void PrintPosition(const CPlaneRoute& route, Str line, const KdGePoint3d& point,
                   const std::optional<KdGePoint3d>& onOtherLine) {
  // The spacing is the distance to the matching point on the other line. When there is no such
  // point, the position is still printed, with the word error in place of the spacing.
  kdutPrintf("%s_%s_%s(%s,%s,%s), %s:%s\n", route.name, Text(line), Text(Str::Coordinates), FormatMetres(point.x),
             FormatMetres(point.y), FormatMetres(point.z), Text(Str::LineSpacing),
             onOtherLine ? FormatMetres(point.distanceTo(*onOtherLine)) : "error");
}

// The vector runs from the start node to the end node, so it follows the order of the line
// wherever the segment was picked. It has the length of the segment and is not normalised.
std::optional<KdGeVector3d> FindStraightDirection(const CPlaneData& plane, KdDbObjectId straightId) {
  for (const auto& route : plane.routes)
    for (const CPlaneLine* line : {&route->right, &route->left})
      if (const auto ends = line->FindNodesBySegment(straightId))
        return line->nodes[ends->end].position - line->nodes[ends->start].position;
  return std::nullopt;
}

// Acts on the panel's route, when there is one.
void WithCurrentRoute(OpenMode mode, auto act) {
  // The route and the configuration stay open until act returns, so act must not keep references
  // to them. When either is missing, act is not called and the command ends silently.
  const CurrentRoute route(mode);
  const CPlaneConfigSvr config(OpenMode::Read);
  if (route && config) act(*route, *config);
}

}  // namespace

void GetStakeByPos() {
  if (!BeginPlanCommand()) return;
  const auto point = AskTrackPoint(Text(Str::PickPointToQuery));
  if (!point) return;

  const CPlaneDataSvr plane(OpenMode::Read);
  const CPlaneConfigSvr config(OpenMode::Read);
  if (plane && config) kdedPrompt(DescribeStake(*plane, *config, *point).value_or(Text(Str::PointNotOnRoute)));
}

void DimStakeByPos() {
  if (!BeginPlanCommand()) return;
  const auto point = AskTrackPoint("指定标注的点:");
  if (!point) return;

  const CPlaneDataSvr plane(OpenMode::Read);
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!plane || !config) return;
  // Every route gets the chance to draw its mark, whereas GetStakeByPos stops at the first line
  // that answers.
  for (const auto& route : plane->routes) route->DrawStakeDimAtPos(*config, point->inPlan());
}

void GetPosByStake() {
  if (!BeginPlanCommand()) return;
  const auto asked = AskMarkedStake();
  if (!asked) return;

  WithCurrentRoute(OpenMode::Read, [&](const CPlaneRoute& route, const CPlaneConfig& config) {
    const KdGeCurve &right = route.right.centreLine, &left = route.left.centreLine;
    const LineChainage rightChainage = route.RightChainage();
    // The two lines are asked independently, so the same chainage may print two positions, one or
    // none. Each is measured against the other line: the right point by its foot on the left line,
    // the left point by the closest point of the right line.
    if (const auto point = rightChainage.PointAt(asked->stake, asked->afterChain))
      PrintPosition(route, Str::RightLine, *point, GetFootOnOtherLine(*point, rightChainage.Shape(), left));
    if (const auto point = route.GetLeftPosByStake(config, asked->stake, asked->afterChain))
      PrintPosition(route, Str::LeftLine, *point, right.closestPointTo(*point));
  });
}

void DimPosByStake() {
  if (!BeginPlanCommand()) return;
  const auto asked = AskMarkedStake();
  if (!asked) return;

  WithCurrentRoute(OpenMode::Write, [&](CPlaneRoute& route, const CPlaneConfig& config) {
    route.DimRightPosByStake(config, asked->stake, asked->afterChain);
    route.DimLeftPosByStake(config, asked->stake, asked->afterChain);
  });
}

void LineDirect() {
  if (!BeginPlanCommand()) return;
  const auto pick = kdedEntSel("请选择线路上的直线段");
  if (!pick) return;

  const CPlaneDataSvr plane(OpenMode::Read);
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!plane || !config) return;
  // The mark stands at the picked point but takes its direction from the whole segment. A pick
  // that belongs to no line draws nothing.
  if (const auto direction = FindStraightDirection(*plane, pick->id))
    DrawDirectionMark(*config, pick->point.inPlan(), *direction);
}

void RouteDirect() {
  if (!BeginPlanCommand()) return;
  WithCurrentRoute(OpenMode::Write, [](CPlaneRoute& route, const CPlaneConfig& config) {
    // The flag is flipped first because DrawAzimuths is not told what to show and has to find it
    // in the route. Changing the flag is also why the route is opened for write.
    route.showAzimuths = !route.showAzimuths;
    route.DrawAzimuths(config);
  });
}

void RouteGrid() {
  if (!BeginPlanCommand()) return;
  WithCurrentRoute(OpenMode::Write, [](CPlaneRoute& route, const CPlaneConfig& config) {
    route.showGrid = !route.showGrid;
    route.DrawGrid(config);
  });
}

void RoutePolyline() {
  if (!BeginPlanCommand()) return;
  // No configuration is needed here, so the route is opened directly and not through
  // WithCurrentRoute, which would stop without one.
  const CurrentRoute route(OpenMode::Write);
  if (!route) return;
  // One flag serves both lines, so their polylines are switched together.
  route->showPolylines = !route->showPolylines;
  route->right.ExportPolyline(route->showPolylines);
  route->left.ExportPolyline(route->showPolylines);
}
