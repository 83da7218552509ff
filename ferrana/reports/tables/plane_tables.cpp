/*
 * Builds the three tables of a plan from a route that is only read. The line-space and stake
 * tables start from distances along the right line and turn each into a point and a chainage,
 * leaving out a place whose point cannot be found. The curve table goes through the nodes of one
 * line instead and finds chainages from points. Column lists and row builders are tied by position
 * only, so the two must change together.
 */
#include "ferrana/reports/tables/plane_tables.h"

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plane_curve.h"
#include "ferrana/plane/drawing/azimuths.h"
#include "ferrana/reports/tables/stake_points.h"

namespace {

constexpr int kDeflectionDecimals = 1;

// The X and Y titles repeat under the group headers; the second text of a column tells them apart
// in the view.
std::vector<TableColumn> CurveDataColumns() {
  return {{"交点号"},
          {"X", "交点坐标X"},
          {"Y", "交点坐标Y"},
          {.title = "方位角", .betweenRows = true},
          {"左 偏", "左偏角"},
          {"右 偏", "右偏角"},
          {"曲线起点里程"},
          {"X", "曲线起点坐标X"},
          {"Y", "曲线起点坐标Y"},
          {"曲线终点里程"},
          {"X", "曲线终点坐标X"},
          {"Y", "曲线终点坐标Y"},
          {"半经(m)"},
          {"前缓长l1(m)"},
          {"后缓长l2(m)"},
          {"切线长T1(m)"},
          {"切线长T2(m)"},
          {"外矢距E(m)"},
          {"曲线全长L(m)"},
          {.title = "长短链(m)", .betweenRows = true},
          {.title = "夹直线(m)", .betweenRows = true},
          {.title = "交点间距(m)", .betweenRows = true}};
}

// Left as constructed, all three are empty, which is what the first row of the curve table shows.
struct SegmentCells {
  std::string azimuth, straight, spacing;
};

// Of the segment that starts at `front`. Its straight is negative where the curves at its ends overlap.
SegmentCells SegmentAfter(const CPlaneLine& line, std::size_t front) {
  // The caller must see to it that a node follows `front`.
  const CPlaneNode &from = line.nodes[front], &to = line.nodes[front + 1];
  return {.azimuth = FormatAzimuth(to.position - from.position),
          .straight = LengthCell(StraightAfter(line, front)),
          .spacing = LengthCell(from.position.distanceTo(to.position))};
}

// `index` must be valid in the line's nodes. The caller passes in how a point becomes a chainage
// cell, so the row needs to know neither the side nor the prefix.
TableRow CurveDataRow(const CPlaneLine& line, std::size_t index, const std::string& name, const auto& stakeCellAt) {
  const CPlaneNode& node = line.nodes[index];
  // A row describes the segment that leads to its node: row 3 shows the one from node 2 to node 3,
  // and row 0 has none.
  const SegmentCells segment = index > 0 ? SegmentAfter(line, index - 1) : SegmentCells{};
  // An end that was once an inner point still holds the lengths of the curve that it had then.
  const bool inner = line.IsInnerNode(index);
  // For an end of the line both curve ends are set to the node itself, so the chainage and
  // coordinate columns show its own place twice instead of stale values.
  const CurveElements curve = inner ? node.curve : CurveElements{.zh = node.position, .hz = node.position};
  const std::string deflection = inner ? FormatAngleDms(curve.deflection, kDeflectionDecimals) : "";
  // A start or end point has no curve, whatever it was given when it was made.
  const auto ofCurve = [inner](std::string cell) { return inner ? cell : ""; };
  // The deflection goes into the left or the right column, never both; for an end point its text
  // is empty, so both stay blank.
  return {name,
          NorthCell(node.position),
          EastCell(node.position),
          segment.azimuth,
          curve.turnsLeft ? deflection : "",
          curve.turnsLeft ? "" : deflection,
          stakeCellAt(curve.zh),
          NorthCell(curve.zh),
          EastCell(curve.zh),
          stakeCellAt(curve.hz),
          NorthCell(curve.hz),
          EastCell(curve.hz),
          ofCurve(std::to_string(node.radius)),
          ofCurve(LengthCell(node.l1)),
          ofCurve(LengthCell(node.l2)),
          ofCurve(LengthCell(curve.t1)),
          ofCurve(LengthCell(curve.t2)),
          ofCurve(LengthCell(curve.external)),
          ofCurve(LengthCell(curve.length)),
          "",
          segment.straight,
          segment.spacing};
}

// The front record is set before the main points are added, so that it is a sample that gets
// replaced and not a curve point. Sorting is by distance, which keeps the order along the line
// even where broken chains make chainages jump.
std::vector<StructStakePos> StakePosRecords(const CPlaneLine& line) {
  std::vector<StructStakePos> records = SampleLine(line);
  if (!records.empty()) records.front() = {0, Text(Str::StartPoint)};  // also of a line shorter than one step
  AppendMainPoints(records, line);
  SortStakeRecords(records, &StructStakePos::distance);
  return records;
}

}  // namespace

// Goes along the right line sample by sample and looks for the foot of each point on the left
// line. A sample that has no point or no foot gives no row.
TextTable BuildLineSpaceTable(const CPlaneRoute& route, const CPlaneConfig& config) {
  TextTable table{
      "线间距及坐标表",
      {{"正线里程"}, {"正线X坐标"}, {"正线Y坐标"}, {"设计线里程"}, {"设计线X坐标"}, {"设计线Y坐标"}, {"线间距"}}};
  const LineChainage right = route.RightChainage(), left = route.LeftChainage(config);
  for (const StructStakePos& sample : SampleLine(route.right)) {
    const auto point = right.CentreLine().pointAtDist(sample.distance);
    const auto foot = point ? GetFootOnOtherLine(*point, right.Shape(), left.CentreLine()) : std::nullopt;
    if (!foot) continue;

    TableRow row{StakeCell(route.right.stakePrefix, right.StakeAtDistance(sample.distance)), NorthCell(point),
                 EastCell(point)};
    // If the foot has no chainage on the left line, the row keeps its three cells of the right
    // line and AddRow fills up the rest.
    if (const auto stake = left.StakeAt(*foot))
      row.insert(row.end(), {StakeCell(route.left.stakePrefix, stake), NorthCell(foot), EastCell(foot),
                             LengthCell(point->distanceTo(*foot))});
    table.AddRow(std::move(row));
  }
  return table;
}

// Chainages are looked up by point here, because nodes and curve ends are known as points and not
// as distances.
TextTable BuildCurveDataTable(const CPlaneRoute& route, const CPlaneConfig& config, Side side) {
  const CPlaneLine& line = route.Line(side);
  TextTable table{.title = route.name + "_" + line.title + Text(Str::CurveTable),
                  .columns = CurveDataColumns(),
                  .groupHeaders = {"交点坐标(m)", "偏      角", "曲线起点坐标", "曲线终点坐标"}};
  const LineChainage chainage = route.ChainageOf(side, config);
  const std::string prefix = MarkedStakePrefix(route, config, side);
  const auto stakeCellAt = [&](const KdGePoint3d& point) { return StakeCell(prefix, chainage.StakeAt(point)); };

  // Names and nodes run in parallel: the name at an index belongs to the node at that index, and
  // the number of names sets the number of rows.
  const std::vector<std::string> names = line.NodeNames();
  for (std::size_t i = 0; i < names.size(); ++i) table.AddRow(CurveDataRow(line, i, names[i], stakeCellAt));
  return table;
}

// Both the point and the chainage come from the same distance, so they cannot drift apart. The
// prefix is the right line's own, without the side mark that the curve table adds.
TextTable BuildStakePosTable(const CPlaneRoute& route) {
  TextTable table{"桩号坐标表", {{"里程"}, {"X"}, {"Y"}, {"点类型"}}};
  const LineChainage chainage = route.RightChainage();
  for (const auto& [distance, type] : StakePosRecords(route.right))
    if (const auto point = chainage.CentreLine().pointAtDist(distance))
      table.AddRow({StakeCell(route.right.stakePrefix, chainage.StakeAtDistance(distance)), NorthCell(point),
                    EastCell(point), type});
  return table;
}
