#include "ferrana/profile/panel/node_fields.h"

#include <cmath>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/model/limits.h"
#include "ferrana/profile/model/grade_line.h"

namespace {

using At = const CurrentNode&;

constexpr int kElevationDecimals = 4;

void SetGradeLength(CVerticalNode& node, double length, At at) {
  if (length > 0 && at.Previous()) node.point.x = at.Previous()->point.x + length;
}

void SetGrade(CVerticalNode& node, double grade, At at) {
  if (!at.Previous()) return;
  const KdGePoint3d& from = at.Previous()->point;
  node.point.y = from.y + (node.point.x - from.x) * grade / kPerMille;
}

// Of the two places of a chainage that a broken chain repeats, the point takes the nearer.
void SetStake(CVerticalNode& node, double stake, At at) {
  const LineChainage chainage = at.Chainage();
  const double first = chainage.DistanceAtStake(stake, false), second = chainage.DistanceAtStake(stake, true);
  node.point.x = std::abs(first - node.point.x) <= std::abs(second - node.point.x) ? first : second;
}

// The field shows the rail top, which a vertical curve sets off from the point: typed back, it must not move the point.
void SetElevation(CVerticalNode& node, double elevation, At) {
  if (elevation != RoundToDecimals(kElevationDecimals, node.elevation)) node.point.y = elevation;
}

void SetRadius(CVerticalNode& node, double radius, At at) {
  if (at.IsInner() && IsPlausibleRadius(radius)) node.radius = static_cast<int>(radius);
}

// X and Y are the point's coordinates on the sheet. Lengths and chainages keep every digit that a stake-out needs: the
// shortest form of "%g" would round a chainage past 10 km to the decimetre.
constexpr NodeField kFields[] = {
    {110, "坡长:", "%.10g", [](At at) { return at.Node().gradeLength; }, SetGradeLength},
    {111, "坡率:", "%.3g", [](At at) { return at.Node().grade; }, SetGrade},
    {108, "里程:", "%.10g", [](At at) { return at.Node().stake; }, SetStake},
    {128, "高程:", "%.4f", [](At at) { return at.Node().elevation; }, SetElevation},
    {109, "竖曲线半径:", "%.0f", [](At at) { return static_cast<double>(at.Node().radius); }, SetRadius},
    {117, "外矢量:", "%.4f", [](At at) { return at.Node().curve.external; }},
    {129, "坡度代数差:", "%.3f", [](At at) { return at.Node().gradeDifference; }},
    {112, "变坡点X:", "%.4f", [](At at) { return at.OnSheet().x; },
     [](CVerticalNode& node, double x, At at) { node.point.x = x / at.Config().HorizontalFactor(); }},
    {113, "变坡点Y:", "%.4f", [](At at) { return at.OnSheet().y; },
     [](CVerticalNode& node, double y, At) { node.point.y = y; }},
};

}  // namespace

std::span<const NodeField> NodeFields() { return kFields; }
