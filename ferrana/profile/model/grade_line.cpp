/*
 * Turns the designer's points into a grade line that can be drawn, in two stages. SettleGradeLine
 * changes the points themselves until they obey the settings; ComputeGradeLine then leaves their
 * positions alone and derives curves, polyline, grades, stakes and elevations from them. Both work
 * on neighbours by index, so the second relies on the order by x that the first has made. Points
 * are in metres throughout, and the horizontal factor enters only where shapes and the polyline go
 * to the sheet.
 */
#include "ferrana/profile/model/grade_line.h"

#include <algorithm>

#include "ferrana/model/plane_curve.h"

namespace {

using Nodes = std::vector<CVerticalNode>;

// Metres of arc between two vertices. The chords then miss an arc of radius R by 0.013 / R metres.
constexpr double kArcStep = 1 / kPi;
// The limit takes effect beyond 10,000 / pi, about 3183 metres of arc.
constexpr double kMaxArcSteps = 10'000;  // only an absurd radius gives a longer arc, which is sampled more coarsely

bool AtOneX(const KdGePoint3d& a, const KdGePoint3d& b) { return std::abs(b.x - a.x) <= KdGeContext::gTol.equalPoint; }

// Stable, so points at one x keep the order that they had.
void SortByX(Nodes& nodes) {
  std::ranges::stable_sort(nodes, {}, [](const CVerticalNode& node) { return node.point.x; });
}

void PlaceDefaultEnds(Nodes& nodes, const CVerticalConfig& config, double lineLength) {
  if (nodes.empty()) {
    nodes.resize(2);
    for (CVerticalNode& node : nodes) node.l1 = node.l2 = 0;  // either may become an inner point
  }
  // Two fresh points have the same y and so pass this test as well. The comparison is exact: the
  // slightest difference in height marks a line as designed, and its ends then stay where they
  // are.
  if (nodes.size() != 2 || nodes[0].point.y != nodes[1].point.y) return;
  const double elevation = (config.originY + config.rulerMin + config.rulerMax) / 2;
  nodes[0].SetPoint(0, elevation);
  nodes[1].SetPoint(lineLength, elevation);
}

void LimitGrades(Nodes& nodes, double maxGrade) {
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const KdGePoint3d& from = nodes[i - 1].point;
    KdGePoint3d& to = nodes[i].point;
    const double grade = GradeBetween(from, to);
    // With a maximum of 40, a grade from (0, 50) to (500, 80) is 60 and its end drops to 50 + 500
    // * 40 / 1000 = 70. The next round measures from the lowered point, so one correction can make
    // the following grade steeper and cause another.
    if (std::abs(grade) > maxGrade + kGradeTolerance)
      to.y = from.y + (to.x - from.x) * std::copysign(maxGrade, grade) / kPerMille;
  }
}

void RemoveNeedlessRadii(Nodes& nodes, double curveCondition) {
  for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
    const KdGePoint3d &previous = nodes[i - 1].point, &point = nodes[i].point, &next = nodes[i + 1].point;
    const double change = std::abs(GradeBetween(point, next) - GradeBetween(previous, point));
    // Grades of 10 and 9 differ by 1 and lose the radius under a condition of 2; 10 and -5 differ
    // by 15 and keep it. Points at one x are tested separately, because their grade of 0 would not
    // show that no curve fits there.
    if (nodes[i].radius < 0 || change <= curveCondition + kGradeTolerance || AtOneX(previous, point) ||
        AtOneX(point, next))
      nodes[i].radius = 0;
  }
}

// A vertical curve is built like one in plan. Transitions that would leave no room for the arc are left out.
std::optional<PlaneCurve> CurveAt(const KdGePoint3d& previous, const CVerticalNode& node, const KdGePoint3d& next) {
  const auto withTransitions = [&](double length) {
    return ComputeCurve(previous.inPlan(), node.point.inPlan(), next.inPlan(),
                        {.radius = static_cast<double>(node.radius), .l1 = length, .l2 = length});
  };
  const auto curve = withTransitions(node.l1);
  // A first try that fails and one whose transitions overlap both lead to the bare arc, whose
  // result stands even when it is empty.
  return curve && !curve->transitionsOverlap ? curve : withTransitions(0);
}

// With x running forwards and y upwards, a left turn in plan is a bend uphill, hence a sag.
VerticalCurveElements AsVertical(const CurveElements& elements) {
  return {.deflection = elements.deflection,
          .tangent = elements.t1,
          .length = elements.length,
          .external = elements.external,
          .zh = elements.zh,
          .hy = elements.hy,
          .yh = elements.yh,
          .hz = elements.hz,
          .isSag = elements.turnsLeft};
}

// From the entry to the exit.
std::vector<KdGePoint3d> SheetPointsOf(const PlaneCurve& curve, double hf) {
  std::vector<KdGePoint3d> points = curve.EntryPoints();
  // Without a transition there are no entry points, and the start of the arc stands in for them.
  // The loop below therefore leaves out both ends of the arc.
  if (points.empty()) points.push_back(curve.elements.hy);

  const double length = curve.elements.circularLength, step = std::max(kArcStep, length / kMaxArcSteps);
  for (double along = step; along < length; along += step)
    points.push_back(curve.arc.pointAtAngle(curve.arc.startAngle + curve.arc.sweep * along / length));

  const std::vector<KdGePoint3d> exit = curve.ExitPoints();
  if (exit.empty()) points.push_back(curve.elements.yh);
  // The exit points run from the end of the curve inwards, so they are appended in reverse.
  points.insert(points.end(), exit.rbegin(), exit.rend());

  // Scaled last, because the curve is a circle only in metres; on the sheet x is stretched and y
  // is not.
  for (KdGePoint3d& point : points) point.x *= hf;
  return points;
}

VerticalCurveShapes ComputeCurves(Nodes& nodes, double hf) {
  VerticalCurveShapes shapes(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    CVerticalNode& node = nodes[i];
    if (i == 0 || i + 1 == nodes.size()) {
      // All four curve points fall on the end itself, so CheckGrade can compare neighbouring
      // curves without treating the ends apart.
      node.curve = {.zh = node.point, .hy = node.point, .yh = node.point, .hz = node.point};
      continue;
    }
    const KdGePoint3d &previous = nodes[i - 1].point, &next = nodes[i + 1].point;
    const auto curve = CurveAt(previous, node, next);
    node.curve = AsVertical(curve ? curve->elements : ComputeCorner(previous, node.point, next));
    if (curve) shapes[i] = SheetPointsOf(*curve, hf);
  }
  return shapes;
}

KdGeCurve GradePolyline(const Nodes& nodes, const VerticalCurveShapes& shapes, double hf) {
  std::vector<KdGeVertex> vertices;
  // Drops a point that lies behind the last vertex, so x never decreases along the polyline.
  const auto advanceTo = [&](const KdGePoint3d& point) {
    if (vertices.empty() || point.x >= vertices.back().point.x) vertices.push_back({point});
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (shapes[i].empty()) advanceTo({nodes[i].point.x * hf, nodes[i].point.y});
    // Only inner points have a shape, so the next node exists here.
    for (const KdGePoint3d& point : shapes[i])
      if (point.x <= nodes[i + 1].point.x * hf) advanceTo(point);
  }
  return KdGeCurve::polyline(std::move(vertices));
}

// An end that was once an inner point loses the grade that it no longer has.
void StoreGrades(Nodes& nodes) {
  for (CVerticalNode& node : nodes) node.gradeLength = node.grade = node.gradeDifference = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    CVerticalNode &previous = nodes[i - 1], &node = nodes[i];
    node.gradeLength = std::abs(node.point.x - previous.point.x);
    // A grade is stored on the point where it ends, and the difference on the point between two
    // grades: after 10 and -5, the middle point gets 15. The first point has no grade before it,
    // hence the test of the index.
    node.grade = GradeBetween(previous.point, node.point);
    if (i >= 2) previous.gradeDifference = std::abs(node.grade - previous.grade);
  }
}

}  // namespace

double GradeBetween(const KdGePoint3d& from, const KdGePoint3d& to) {
  return AtOneX(from, to) ? 0 : (to.y - from.y) / (to.x - from.x) * kPerMille;
}

std::size_t ReorderNode(CVerticalLine& line, std::size_t index) {
  const KdGePoint3d point = line.nodes[index].point;
  SortByX(line.nodes);
  // Finds the node by its position, so of two nodes at the very same place the first index is
  // returned.
  return std::ranges::find(line.nodes, point, &CVerticalNode::point) - line.nodes.begin();
}

void SettleGradeLine(CVerticalLine& line, const CVerticalConfig& config, double lineLength) {
  // First of all, since a coordinate that is not a number has no place in an order. Sorting comes
  // before the grades, which are taken between neighbours, and flattening before the radii,
  // because it alters the changes of grade that decide on them.
  std::erase_if(line.nodes, [](const CVerticalNode& node) { return !node.point.isFinite(); });
  PlaceDefaultEnds(line.nodes, config, lineLength);
  SortByX(line.nodes);
  LimitGrades(line.nodes, std::abs(config.maxGrade));
  RemoveNeedlessRadii(line.nodes, config.curveCondition);
}

VerticalCurveShapes ComputeGradeLine(CVerticalLine& line, const LineChainage& chainage, double hf) {
  VerticalCurveShapes shapes = ComputeCurves(line.nodes, hf);
  line.gradePolyline = GradePolyline(line.nodes, shapes, hf);
  StoreGrades(line.nodes);
  for (CVerticalNode& node : line.nodes) {
    node.stake = chainage.StakeAtDistance(node.point.x);
    // Read from the polyline that was just rebuilt, so a point with a curve gets the height of the
    // curve and not of the corner. Its own y serves where the polyline gives none.
    node.elevation = line.RailElevationAt(node.point.x * hf).value_or(node.point.y);
  }
  return shapes;
}
