// The tables of the grade line. Every elevation is read at its point's own distance along the profile: the way back
// from a chainage would miss it by the broken chains.
#include "ferrana/cadutil/inner.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/profile/model/grade_line.h"
#include "ferrana/reports/tables/profile_tables.h"
#include "ferrana/reports/tables/stake_points.h"

namespace {

// Chainages in the grade table get four decimals; the other two tables here use StakeCell's
// default of three.
constexpr int kGradeStakeDecimals = 4, kCurveDecimals = 2;

// Chainages and rail tops of the profile's own line, by metres from its start.
class ProfileGauge {
 public:
  // The horizontal factor is copied here, and chainage and prefix are both taken for the profile's
  // own side, so a gauge serves one table of one line.
  ProfileGauge(const CVerticalData& profile, const CVerticalConfig& config)
      : profile_(profile),
        hf_(config.HorizontalFactor()),
        chainage_(profile.ChainageOf(profile.OwnSide())),
        prefix_(MarkedStakePrefix(profile.route, profile.planeConfig, profile.OwnSide())) {}

  const std::string& Prefix() const { return prefix_; }
  // Without a centre line there is nothing to measure on, so the chainage is none and its cell
  // stays empty.
  std::optional<double> StakeAt(double metres) const {
    if (chainage_.CentreLine().isEmpty()) return std::nullopt;
    return chainage_.StakeAtDistance(metres);
  }
  // The profile looks rail tops up by sheet x, so metres are first multiplied by the horizontal
  // factor.
  std::optional<double> RailTopAt(double metres) const { return profile_.GetRailElevBySheetX(metres * hf_); }

 private:
  // Only a reference: the profile must outlive the gauge.
  const CVerticalData& profile_;
  double hf_;
  LineChainage chainage_;
  std::string prefix_;
};

// The order must match the cells of SlopeValueRow, since a row is matched to its columns by
// position alone.
std::vector<TableColumn> SlopeValueColumns() {
  return {{"序号"},
          {"变坡点里程"},
          {"竖曲线起点里程"},
          {"竖曲线终点里程"},
          {"半  径(m)"},
          {"切线长T(m)"},
          {"外矢距E(m)"},
          {.title = "设计坡度", .betweenRows = true},
          {.title = "坡长", .betweenRows = true},
          {"设计高程(m)"},
          {"轨面高程(m)"}};
}

// Inner points are numbered by their index: of five nodes, 0 is the start, 1 to 3 get the side's
// mark and their number, and 4 is the end. The start is tested first, so a lone node is named as
// the start.
std::string GradePointName(const CVerticalData& profile, std::size_t index) {
  if (index == 0) return Text(Str::StartPoint);
  if (index + 1 == profile.OwnLine().nodes.size()) return Text(Str::EndPoint);
  return MarkOf(profile.planeConfig, profile.OwnSide()) + std::to_string(index);
}

// Curve cells are filled for inner points only, as the first and last nodes have no vertical curve
// to show. Grade and length describe the stretch from the node before, so the first row leaves
// them empty. The length is measured along the slope: 300 m forward and 40 m up give 302.655, not
// 300.
TableRow SlopeValueRow(const CVerticalData& profile, const CVerticalConfig& config, const ProfileGauge& gauge,
                       std::size_t index) {
  const auto& nodes = profile.OwnLine().nodes;
  const CVerticalNode& node = nodes[index];
  const auto stakeCell = [&](const KdGePoint3d& point) {
    return StakeCell(gauge.Prefix(), gauge.StakeAt(point.x), kGradeStakeDecimals);
  };
  const bool first = index == 0, inner = !first && index + 1 < nodes.size();
  return {GradePointName(profile, index),
          stakeCell(node.point),
          inner ? stakeCell(node.curve.hy) : "",
          inner ? stakeCell(node.curve.yh) : "",
          inner ? std::to_string(node.radius) : "",
          inner ? FormatFixed(node.curve.tangent, kCurveDecimals) : "",
          inner ? FormatFixed(node.curve.external, kCurveDecimals) : "",
          first ? "" : FormatFixed(GradeBetween(nodes[index - 1].point, node.point), config.gradeDecimals),
          first ? "" : LengthCell(nodes[index - 1].point.distanceTo(node.point)),
          FormatFixed(node.point.y, config.railDecimals),
          NumberCell(gauge.RailTopAt(node.point.x), config.railDecimals)};
}

// Adds each inner grade-change point, framed by the ends of its vertical curve. A radius of 0
// means no curve, so the point then stands alone. Start, point and end are pushed in this order
// because the later sort is stable and keeps it where their chainages round to the same value.
void AppendGradePoints(std::vector<StructStakePos>& places, const CVerticalLine& line) {
  for (const CVerticalNode& node : InnerOf(line.nodes)) {
    if (node.radius != 0) places.push_back({node.curve.hy.x, Text(Str::VerticalCurveStart)});
    places.push_back({node.point.x, Text(Str::GradePoint)});
    if (node.radius != 0) places.push_back({node.curve.yh.x, Text(Str::VerticalCurveEnd)});
  }
}

struct StructStakeElev {
  double stake;
  StructStakePos place;
};

// Collects samples, plan main points and grade points as distances, then gives each its chainage
// and sorts by that. Nothing is merged: a sample that falls on a main point gives two rows, the
// sample first. The distance stays in the record because the elevations are read by it.
std::vector<StructStakeElev> StakeElevRecords(const CVerticalData& profile, const ProfileGauge& gauge) {
  const CPlaneLine& line = profile.route.Line(profile.OwnSide());
  std::vector<StructStakePos> places = SampleLine(line, Text(Str::StepPoint));
  AppendMainPoints(places, line);
  AppendGradePoints(places, profile.OwnLine());

  std::vector<StructStakeElev> records;
  // A place without a chainage is dropped, since it could be neither sorted nor labelled.
  for (StructStakePos& place : places)
    if (const auto stake = gauge.StakeAt(place.distance)) records.push_back({*stake, std::move(place)});
  SortStakeRecords(records, &StructStakeElev::stake);
  return records;
}

struct StructSpecialPtElev {
  double stake, elevation;
  std::string type;
};

// Ascending and stable: equally high points keep their order along the line, on which the choice
// of highest and lowest rests.
void SortSpecialPointRecords(std::vector<StructSpecialPtElev>& points) {
  std::ranges::stable_sort(points, {}, &StructSpecialPtElev::elevation);
}

// Of equally high points the last is the highest, and the first the lowest.
std::vector<StructSpecialPtElev> SpecialPoints(const CVerticalLine& line, const ProfileGauge& gauge) {
  std::vector<StructSpecialPtElev> points;
  for (const CVerticalNode& node : InnerOf(line.nodes)) {
    // A point counts only if both its chainage and its rail top are found.
    const auto stake = gauge.StakeAt(node.point.x), railTop = gauge.RailTopAt(node.point.x);
    if (stake && railTop) points.push_back({*stake, *railTop});
  }
  // One point cannot be both highest and lowest, so it goes back with its type still empty; with
  // no points the table has no rows.
  if (points.size() < 2) return points;
  // Rail tops 12, 15, 15, 9 sort to 9, 12, 15, 15: the front is the lowest, and the back is the
  // later of the two 15s.
  SortSpecialPointRecords(points);
  const StructSpecialPtElev &lowest = points.front(), &highest = points.back();
  return {{highest.stake, highest.elevation, Text(Str::HighestPoint)},
          {lowest.stake, lowest.elevation, Text(Str::LowestPoint)}};
}

}  // namespace

// One row per node, in the order of the grade line; without nodes the table has only its title and
// columns.
TextTable BuildSlopeValueTable(const CVerticalData& profile, const CVerticalConfig& config) {
  TextTable table{Text(Str::GradeTable), SlopeValueColumns()};
  const ProfileGauge gauge(profile, config);
  for (std::size_t i = 0; i < profile.OwnLine().nodes.size(); ++i)
    table.AddRow(SlopeValueRow(profile, config, gauge, i));
  return table;
}

TextTable BuildStakeElevTable(const CVerticalData& profile, const CVerticalConfig& config) {
  TextTable table{"诸桩高程表", {{"里程"}, {"设计高程"}, {"轨面高程"}, {"备注"}}};
  const ProfileGauge gauge(profile, config);
  for (const auto& [stake, place] : StakeElevRecords(profile, gauge))
    table.AddRow({StakeCell(gauge.Prefix(), stake), ElevationCell(profile.OwnLine().DesignElevationAt(place.distance)),
                  ElevationCell(gauge.RailTopAt(place.distance)), place.type});
  return table;
}

TextTable BuildSpecialPtElevTable(const CVerticalData& profile, const CVerticalConfig& config) {
  TextTable table{"特殊点高程表", {{"里程"}, {"高程"}, {"类型"}}};
  const ProfileGauge gauge(profile, config);
  for (const auto& [stake, elevation, type] : SpecialPoints(profile.OwnLine(), gauge))
    table.AddRow({StakeCell(gauge.Prefix(), stake), ElevationCell(elevation), type});
  return table;
}
