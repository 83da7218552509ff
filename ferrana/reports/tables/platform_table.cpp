// The station table: chainages, spacings, centre points on both lines and rail-top elevations.
#include "ferrana/cadutil/strings.h"
#include "ferrana/reports/tables/profile_tables.h"

namespace {

// A station, or an end of the line.
struct Stop {
  std::string name;
  std::optional<double> stake;
  std::optional<KdGePoint3d> centre;  // on the right line
  std::string platformType;
  std::optional<double> railTop;
};

std::vector<TableColumn> PlatformColumns() {
  return {{"序号"},
          {"车站名称"},
          {"中心里程"},
          {.title = "长短链", .betweenRows = true},
          {.title = "站间距", .viewTitle = "右线 站间距", .betweenRows = true},
          {"中心坐标X", "右线 中心坐标X"},
          {"中心坐标Y", "右线 中心坐标Y"},
          {.title = "长短链", .viewTitle = "右线 长短链", .betweenRows = true},
          {.title = "站间距", .viewTitle = "左线 站间距", .betweenRows = true},
          {"中心坐标X", "左线 中心坐标X"},
          {"中心坐标Y", "左线 中心坐标Y"},
          {"线间距", "左线 线间距"},
          {"车站轨面高程"}};
}

// A station's elevation is read as the sheet places chainages, which takes no account of broken chains.
std::vector<Stop> StopsOf(const CVerticalData& profile, const CVerticalConfig& config) {
  const LineChainage chainage = profile.route.RightChainage();
  const KdGeCurve& line = chainage.CentreLine();
  std::vector<Stop> stops{{Text(Str::StartPoint), profile.route.right.startStake, line.pointAtDist(0)}};
  for (const CPlatform& station : profile.route.platforms) {
    const double sheetX = profile.GetSheetXByStake(station.stake, Abscissa::SheetX, config, Side::Right);
    stops.push_back({.name = station.name,
                     .stake = station.stake,
                     .centre = chainage.PointAt(station.stake, station.stakeMark != 0),
                     .platformType = GetPlatformTypeName(station.type),
                     .railTop = profile.GetRailElevBySheetX(sheetX)});
  }
  stops.push_back({Text(Str::EndPoint), chainage.EndStake(), line.pointAtDist(line.length())});
  return stops;
}

std::string SpacingCell(const Stop& from, const Stop& to) {
  return from.stake && to.stake ? LengthCell(*to.stake - *from.stake) : "";
}

std::string LineSpaceCell(const Stop& stop, const std::optional<KdGePoint3d>& leftCentre) {
  if (!stop.centre || !leftCentre) return "";
  const std::string metres = LengthCell(stop.centre->distanceTo(*leftCentre));
  return stop.platformType.empty() ? metres : metres + "(" + stop.platformType + ")";
}

}  // namespace

TextTable BuildPlatformTable(const CVerticalData& profile, const CVerticalConfig& config) {
  TextTable table{.title = "车站表", .columns = PlatformColumns(), .groupHeaders = {"右线", "左线"}};
  const CPlaneRoute& route = profile.route;
  const std::vector<Stop> stops = StopsOf(profile, config);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const Stop& stop = stops[i];
    const std::string spacing = i > 0 ? SpacingCell(stops[i - 1], stop) : "";
    const auto leftCentre =
        stop.centre ? GetFootOnOtherLine(*stop.centre, route.right.centreLine, route.left.centreLine) : std::nullopt;
    table.AddRow({std::to_string(i + 1), stop.name, StakeCell(route.right.stakePrefix, stop.stake), "", spacing,
                  NorthCell(stop.centre), EastCell(stop.centre), "", spacing, NorthCell(leftCentre),
                  EastCell(leftCentre), LineSpaceCell(stop, leftCentre), ElevationCell(stop.railTop)});
  }
  return table;
}
