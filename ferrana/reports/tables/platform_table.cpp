// The station table: chainages, spacings, centre points on both lines and rail-top elevations.
#include "ferrana/cadutil/strings.h"
#include "ferrana/reports/tables/profile_tables.h"

namespace {

// A station, or an end of the line.
struct Stop {
  std::string name;
  // The optional fields stay empty where a value cannot be found, and the cell functions turn that
  // into a blank.
  std::optional<double> stake;
  std::optional<KdGePoint3d> centre;  // on the right line
  // Empty for the two ends of the line, which LineSpaceCell relies on to leave out the brackets.
  std::string platformType;
  std::optional<double> railTop;
  // Each is measured along its own line from that line's start, so only values of the same line
  // may be subtracted.
  std::array<std::optional<double>, 2> metres;  // along the right and the left line
};

// The order is that of Stop::metres and of the spacing cells: index 0 is the right line, 1 the
// left.
constexpr std::array kLines{Side::Right, Side::Left};

// Along each line, from the last stop before that lies on it.
std::array<std::string, 2> SpacingCells(const std::vector<Stop>& stops, std::size_t index) {
  std::array<std::string, 2> cells;
  for (std::size_t line = 0; line < kLines.size(); ++line) {
    // Each line is handled by itself, as a stop may be found on one and not on the other.
    const auto here = stops[index].metres[line];
    // Searches backwards from the stop just before: for index 3 the search starts at stop 2 and
    // runs down to stop 0. For index 0 the range is empty, so the first stop has no spacing.
    const auto before = std::find_if(stops.rend() - static_cast<std::ptrdiff_t>(index), stops.rend(),
                                     [&](const Stop& stop) { return stop.metres[line].has_value(); });
    // A stop that is missing on this line is stepped over: with metres of 0, none and 2500, the
    // third stop shows 2500.000 and the second is blank.
    if (here && before != stops.rend()) cells[line] = LengthCell(*here - *before->metres[line]);
  }
  return cells;
}

// The same titles occur under both group headers, so the view, which lacks these, gets titles that
// name the line.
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

// A station's rail top is read where it stands on the profile's own line.
std::vector<Stop> StopsOf(const CVerticalData& profile, const CVerticalConfig& config) {
  const LineChainage chainage = profile.route.RightChainage();
  const KdGeCurve& line = chainage.CentreLine();
  const CPlaneRoute& route = profile.route;
  // The ends of both lines: 0 and the full length of each. A line without geometry stays unset,
  // and its spacings are then blank.
  const auto lineEnd = [&](bool end) {
    std::array<std::optional<double>, 2> metres;
    for (std::size_t k = 0; k < kLines.size(); ++k)
      if (const KdGeCurve& centre = route.Line(kLines[k]).centreLine; !centre.isEmpty())
        metres[k] = end ? centre.length() : 0;
    return metres;
  };
  // The ends are added around the stations so that the first and last spacings reach to the ends
  // of the line. They get no rail top.
  std::vector<Stop> stops{{.name = Text(Str::StartPoint),
                           .stake = route.right.startStake,
                           .centre = line.pointAtDist(0),
                           .metres = lineEnd(false)}};
  // Stations are taken in list order and not sorted. Spacings are plain differences between
  // neighbours, so that order decides them.
  for (const CPlatform& station : route.platforms) {
    // Measured on the profile's own line, which may be the left one, while the centre and chainage
    // below are those of the right line.
    const auto metres = profile.MetresAtStation(station);
    stops.push_back(
        {.name = station.name,
         .stake = station.stake,
         .centre = chainage.PointAt(station.stake, station.stakeMark != 0),
         .platformType = GetPlatformTypeName(station.type),
         .railTop = metres ? profile.GetRailElevBySheetX(*metres * config.HorizontalFactor()) : std::nullopt,
         .metres = {route.DistanceAtRightStake(station.stake, station.stakeMark != 0, Side::Right),
                    route.DistanceAtRightStake(station.stake, station.stakeMark != 0, Side::Left)}});
  }
  stops.push_back({.name = Text(Str::EndPoint),
                   .stake = chainage.EndStake(),
                   .centre = line.pointAtDist(line.length()),
                   .metres = lineEnd(true)});
  return stops;
}

// Gives the distance between the two centres, with the platform type in brackets if there is one:
// 15 m reads 15.000 for a line end and 15.000(type) for a station. Either centre missing leaves
// the cell empty.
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
  // Built once for the whole table, since each foot on the left line is sought from the right
  // line's shape.
  const Alignment right(route.right);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const Stop& stop = stops[i];
    const auto spacings = SpacingCells(stops, i);
    // The left centre is not stored anywhere: it is the foot of the right centre on the left line.
    // Without it the left coordinates and the line spacing are blank.
    const auto leftCentre = stop.centre ? GetFootOnOtherLine(*stop.centre, right, route.left.centreLine) : std::nullopt;
    // Numbers start at 1 and include the line's ends, so the first station is 2.
    table.AddRow({std::to_string(i + 1), stop.name, StakeCell(route.right.stakePrefix, stop.stake), "", spacings[0],
                  NorthCell(stop.centre), EastCell(stop.centre), "", spacings[1], NorthCell(leftCentre),
                  EastCell(leftCentre), LineSpaceCell(stop, leftCentre), ElevationCell(stop.railTop)});
  }
  return table;
}
