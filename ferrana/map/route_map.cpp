/*
 * Turns a route into polylines and named points in longitude and latitude. BuildRouteMap reads the
 * calibration once, then adds the centre lines and after them the stations. Platform outlines are
 * worked out in drawing coordinates as closed rings of offset corners, and are converted only when
 * AddMapLine stores them. A station's extent is fixed on the right line first and then carried
 * across to the left.
 */
#include "ferrana/map/route_map.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/plane/drawing/elements/outline.h"

namespace {

// Closed: the first corner is also the last. Empty for a platform that lies off its line.
using Ring = std::vector<KdGePoint3d>;

// A platform along one line, on one of its sides.
struct Band {
  // The offset is measured from `line`, towards `side` of that line's own direction.
  Side line, side;
};

struct StationShape {
  PlatformType type;
  std::vector<Band> bands;
  bool hasIsland = false;
};

// Null for a type that the table lacks, for which PlatformRings gives no rings. The table is
// static, so the pointer stays valid after the call.
const StationShape* FindShape(PlatformType type) {
  // Inner bands lie between the tracks: to the left of the right line, and to the right of the
  // left line.
  constexpr Band kRightOuter{Side::Right, Side::Right}, kRightInner{Side::Right, Side::Left};
  constexpr Band kLeftOuter{Side::Left, Side::Left}, kLeftInner{Side::Left, Side::Right};
  static const StationShape kShapes[] = {
      {.type = PlatformType::Island, .bands = {}, .hasIsland = true},
      {.type = PlatformType::Side, .bands = {kRightOuter, kLeftOuter}},
      {.type = PlatformType::DoubleIsland, .bands = {kLeftInner, kRightInner}},
      {.type = PlatformType::Mixed, .bands = {kRightOuter, kLeftOuter}, .hasIsland = true},
      {.type = PlatformType::DoubleIslandMixed, .bands = {kLeftInner, kRightInner, kRightOuter, kLeftOuter}},
  };
  const auto shape = std::ranges::find(kShapes, type, &StationShape::type);
  return shape == std::end(kShapes) ? nullptr : &*shape;
}

// Through the ends of both edges, which stop where their line does.
Ring RingBetween(const OutlineEdge& out, const OutlineEdge& back) {
  const auto outRange = ClipToLine(out.range), backRange = ClipToLine(back.range);
  if (!outRange || !backRange) return {};
  Ring ring;
  const auto addCorner = [&](const OutlineEdge& edge, double distance) {
    if (const auto corner = GetOffsetPointAtDist(edge.range.line, distance, edge.offset, edge.side))
      ring.push_back(corner->point);
  };
  // Out along one edge and back along the other, so that the sides of the ring do not cross. With
  // a gap of 2, a width of 8 and a range from 100 to 220, the corners lie at 100 and 220 with
  // offset 2, then at 220 and 100 with offset 10, and the first is repeated to close the ring.
  for (const double distance : {outRange->from, outRange->to}) addCorner(out, distance);
  for (const double distance : {backRange->to, backRange->from}) addCorner(back, distance);
  if (!ring.empty()) ring.push_back(ring.front());
  return ring;
}

Ring BuildOffsetRectMapLine(double gap, const LineRange& range, Side side, double width) {
  return RingBetween({range, side, gap}, {range, side, gap + width});
}

// The island between the tracks.
Ring BuildStationOutline(double gap, const LineRange& onRight, const KdGeCurve& leftLine) {
  // Each edge keeps the gap from its own track. Where no opposite range is found, the left line is
  // used at the same distances as the right.
  const LineRange onLeft = RangeOpposite(onRight, leftLine).value_or(LineRange{leftLine, onRight.from, onRight.to});
  return RingBetween({onRight, Side::Left, gap}, {onLeft, Side::Right, gap});
}

// A station at 1500 with a length of 120 runs from the distance of stake 1440 to that of 1560. The
// station's own mark is applied to both ends.
LineRange RangeByStakes(const LineChainage& chainage, const CPlatform& station) {
  const auto distanceAt = [&](double stake) { return chainage.DistanceAtStake(stake, station.stakeMark != 0); };
  return {chainage.CentreLine(), distanceAt(station.stake - station.length / 2),
          distanceAt(station.stake + station.length / 2)};
}

std::vector<Ring> PlatformRings(const CPlaneRoute& route, const CPlaneConfig& config, const CPlatform& station) {
  const StationShape* shape = FindShape(station.type);
  // Clipped before the left range is derived from it; a station wholly off the right line gets no
  // rings.
  const auto onRight = ClipToLine(RangeByStakes(route.RightChainage(), station));
  if (!shape || !onRight) return {};

  // Taken opposite the right range so that the platforms face each other; the station's chainage
  // on the left line serves only where that fails.
  const LineRange onLeft =
      RangeOpposite(*onRight, route.left.centreLine).value_or(RangeByStakes(route.LeftChainage(config), station));
  const double gap = config.stationToLineSpacing;
  std::vector<Ring> rings;
  // The width follows the line that the band lies along, not its side. A Mixed station gets two
  // rings here and its island below. A ring may be empty, and AddMapLine then drops it.
  for (const auto [line, side] : shape->bands)
    rings.push_back(line == Side::Left ? BuildOffsetRectMapLine(gap, onLeft, side, station.leftWidth)
                                       : BuildOffsetRectMapLine(gap, *onRight, side, station.rightWidth));
  if (shape->hasIsland) rings.push_back(BuildStationOutline(gap, *onRight, route.left.centreLine));
  return rings;
}

void AddPointsToMapLine(std::span<const KdGePoint3d> points, const MapCalibration& calibration, CMapLine& line) {
  for (const KdGePoint3d& point : points) line.vertices.push_back(ConvertToLonLat(point, calibration));
}

// Fewer than two points make no line, and are left out.
void AddMapLine(MapData& map, CMapLine line, std::span<const KdGePoint3d> points, const MapCalibration& calibration) {
  if (points.size() < 2) return;
  AddPointsToMapLine(points, calibration, line);
  map.lines.push_back(std::move(line));
}

void BuildAlignmentMapLines(MapData& map, const CPlaneRoute& route, const MapCalibration& calibration) {
  if (route.right.nodes.empty()) return;
  // Only points reach the map line, without bulges, so the centre line is densified before
  // conversion.
  const auto add = [&](const CPlaneLine& line, const char* suffix) {
    AddMapLine(map, {.name = route.name + suffix, .color = kMapYellow}, DensifyPolyline(line.centreLine), calibration);
  };
  add(route.right, "_Right");
  if (route.HasLeftLine()) add(route.left, "_Left");
}

void BuildStationMapData(MapData& map, const CPlaneRoute& route, const CPlaneConfig& config,
                         const MapCalibration& calibration) {
  for (const CPlatform& station : route.platforms) {
    // The name is placed even where the station yields no platform ring.
    map.points.push_back({station.name, ConvertToLonLat(station.position, calibration)});
    for (const Ring& ring : PlatformRings(route, config, station))
      AddMapLine(map, {.name = station.name}, ring, calibration);
  }
}

}  // namespace

MapData BuildRouteMap(const CPlaneRoute& route, const CPlaneConfig& config) {
  const auto calibration = MapCalibration::Of(config);
  MapData map;
  BuildAlignmentMapLines(map, route, calibration);
  BuildStationMapData(map, route, config, calibration);
  return map;
}
