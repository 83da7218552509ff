/*
 * Computes the curve and grade statistics of a profile's own line. Curves are gathered by radius
 * together with a running total, which serves both the plane features and the curve table. Grades
 * are sorted into fixed classes by their absolute steepness. Lengths are summed unrounded and
 * formatted only as cells are made, so shares come from the exact sums.
 */
#include "ferrana/reports/tables/statistics_tables.h"

#include <fmt/printf.h>

#include <algorithm>
#include <map>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/profile/model/grade_line.h"

namespace {

constexpr double kMetresPerKilometre = 1000;
constexpr int kPercentDecimals = 2, kDeflectionDecimals = 2;
constexpr char kTotal[] = "合计", kNoShare[] = "/";

// The least steepness of each class, per mille.
constexpr std::array kGradeClasses{0, 10, 20, 25, 28, 30, 40, 45, 48, 50};
// Grades are rounded to such steps, because one designed as 30 per mille may be computed as 29.999999999.
constexpr double kStepsPerMille = 1e6;

// A group of curves or of grades.
struct StructNodeInfo {
  // Used directly for grades, which have no deflection; curves come through the overload below.
  void Add(double metres) {
    ++count;
    length += metres;
  }
  void Add(const CurveElements& curve) {
    // Left and right deflections are summed apart, so opposite turns do not cancel out.
    Add(curve.length);
    (curve.turnsLeft ? leftDeflection : rightDeflection) += curve.deflection;
  }

  int count = 0;
  double length = 0;
  double leftDeflection = 0, rightDeflection = 0;
};

struct CurveGroups {
  // An ordered map, so the rows come out by rising radius.
  std::map<int, StructNodeInfo> byRadius;
  StructNodeInfo total;
};

CurveGroups GroupCurves(const CPlaneLine& line) {
  CurveGroups groups;
  for (std::size_t i = 1; line.IsInnerNode(i); ++i) {
    // Each curve goes into its radius group and into the total, so the total always equals the sum
    // of the groups.
    groups.byRadius[line.nodes[i].radius].Add(line.nodes[i].curve);
    groups.total.Add(line.nodes[i].curve);
  }
  return groups;
}

// A vertical step is infinitely steep; two points at one place have no grade.
std::optional<std::size_t> GradeClassOf(const KdGeVector3d& segment) {
  // The sign is dropped, so climbs and falls share a class. Dividing by a zero x gives infinity
  // for a vertical step, which ends in the last class, and NaN for 0/0, which is caught next.
  const double grade = std::abs(segment.y / segment.x) * kPerMille;
  if (std::isnan(grade)) return std::nullopt;
  // 29.999999999 becomes 30 here and so falls into the class from 30, not the one from 28.
  const double rounded = std::round(grade * kStepsPerMille) / kStepsPerMille;
  // Finds the first limit above the grade and steps back one: for 22 that is 25 at index 3, so the
  // class is 2, from 20 to below 25. The first limit is 0 and a grade is never negative, so the
  // index cannot fall below 0.
  return std::ranges::upper_bound(kGradeClasses, rounded) - kGradeClasses.begin() - 1;
}

std::string GradeClassCell(std::size_t index) {
  // The last class has no upper limit to print.
  if (index + 1 == kGradeClasses.size()) return fmt::sprintf("i≥%d", kGradeClasses[index]);
  return fmt::sprintf("%d≤i＜%d", kGradeClasses[index], kGradeClasses[index + 1]);
}

// The test for 0 keeps a line without length or curves from dividing by zero.
std::string PercentCell(double part, double whole) {
  return whole == 0 ? kNoShare : FormatFixed(part * 100 / whole, kPercentDecimals) + "%";
}

// A sum of zero leaves the cell blank instead of showing a zero angle.
std::string DeflectionCell(double sum) { return sum == 0 ? "" : FormatAngleDms(sum, kDeflectionDecimals); }

std::string TitleFor(const CVerticalData& profile, const char* subject) {
  return Text(profile.OwnSide() == Side::Left ? Str::LeftLine : Str::RightLine) + subject;
}

}  // namespace

TextTable BuildPlaneFeatureTable(const CVerticalData& profile) {
  TextTable table{TitleFor(profile, "平面特征表"), {{"项目"}, {"单位"}, {"长度"}, {"占全长百分百"}}};
  const CPlaneLine& line = profile.route.Line(profile.OwnSide());
  // The straight part is not measured but is what the curves leave of the whole. Of 10,000 m with
  // 2,500 m in curves, the rows read 2.500 km and 25.00%, then 7.500 km and 75.00%.
  const double whole = line.centreLine.length(), curved = GroupCurves(line).total.length;
  const auto addRow = [&](const char* item, double metres) {
    table.AddRow({item, "km", LengthCell(metres / kMetresPerKilometre), PercentCell(metres, whole)});
  };
  addRow("曲线", curved);
  addRow("直线", whole - curved);
  addRow(kTotal, whole);
  return table;
}

TextTable BuildCurveStatisticsTable(const CVerticalData& profile) {
  TextTable table{TitleFor(profile, "曲线统计表"),
                  {{"半径"}, {"个数"}, {"长度(m)"}, {"占曲线百分比"}, {"左偏角"}, {"右偏角"}}};
  // Shares here are of the total curve length, not of the line's length.
  const CurveGroups groups = GroupCurves(profile.route.Line(profile.OwnSide()));
  const auto addRow = [&](const std::string& name, const StructNodeInfo& group) {
    table.AddRow({name, std::to_string(group.count), LengthCell(group.length),
                  PercentCell(group.length, groups.total.length), DeflectionCell(group.leftDeflection),
                  DeflectionCell(group.rightDeflection)});
  };
  for (const auto& [radius, group] : groups.byRadius) addRow(std::to_string(radius), group);
  addRow(kTotal, groups.total);
  return table;
}

TextTable BuildGradeStatisticsTable(const CVerticalData& profile) {
  // Starts at zero through the member initialisers of StructNodeInfo.
  std::array<StructNodeInfo, kGradeClasses.size()> groups;
  double whole = 0;
  const auto& nodes = profile.OwnLine().nodes;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const KdGeVector3d segment = nodes[i].point - nodes[i - 1].point;
    // The whole is summed from the same inclined lengths as the classes, so the shares fit
    // together.
    whole += segment.length();
    if (const auto index = GradeClassOf(segment)) groups[*index].Add(segment.length());
  }

  TextTable table{TitleFor(profile, "坡度统计表"),
                  {{"坡度（绝对值）范围（‰"}, {"坡段数（个）"}, {"坡段长度（m）"}, {"占全长百分比"}}};
  // Every class gets its row, even an empty one, whose share reads "/" and not 0.00%.
  for (std::size_t i = 0; i < groups.size(); ++i)
    table.AddRow({GradeClassCell(i), std::to_string(groups[i].count), LengthCell(groups[i].length),
                  groups[i].length == 0 ? kNoShare : PercentCell(groups[i].length, whole)});
  return table;
}
