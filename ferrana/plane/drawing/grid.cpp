// The coordinate grid: a labelled cross at every whole hundred metres near the route. The crosses are found by walking
// along the lines, because the box of a diagonal route holds a number of them that grows with the square of its length.
#include <algorithm>
#include <tuple>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/model/limits.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"
#include "korvo/editor/input.h"

namespace {

constexpr Layer kGridLayer{"全线坐标网", KdColor::Magenta};

// Metres.
constexpr int kPitch = 100;
constexpr double kReach = 500;   // from the nearest line
constexpr double kStride = 250;  // of the walk

constexpr double kArmLength = 2, kTextOffset = 2.5;  // in digit heights

// In metres; they sort row by row.
struct Cross {
  int north, east;

  KdGePoint3d Point() const { return {static_cast<double>(east), static_cast<double>(north)}; }
  auto operator<=>(const Cross&) const = default;
};

// The hundreds of the outermost points, cut towards zero and widened by the reach. The upper bounds are left out.
KdGeExtents GridBounds(const CPlaneRoute& route) {
  const auto cut = [](double coordinate) { return std::trunc(coordinate / kPitch) * kPitch; };
  KdGeExtents box;
  for (const CPlaneLine* line : {&route.right, &route.left})
    for (const CPlaneNode& node : line->nodes) box.add(KdGePoint3d{cut(node.position.x), cut(node.position.y)});
  return {box.minX - kReach, box.minY - kReach, box.maxX + kReach - kPitch, box.maxY + kReach - kPitch};
}

// A cross found near a step of the walk, and whether it lies within reach of the step itself, and so of the line.
struct Candidate {
  Cross cross;
  bool isNear;

  // Among equal crosses, one that is near comes first.
  auto operator<=>(const Candidate& other) const {
    return std::tie(cross, other.isNear) <=> std::tie(other.cross, isNear);
  }
  bool operator==(const Candidate&) const = default;
};

void AddCrossesWithin(double radius, const KdGePoint3d& centre, std::vector<Candidate>& candidates) {
  const auto firstFrom = [](double coordinate) { return static_cast<int>(std::ceil(coordinate / kPitch)) * kPitch; };
  for (int north = firstFrom(centre.y - radius); north <= centre.y + radius; north += kPitch)
    for (int east = firstFrom(centre.x - radius); east <= centre.x + radius; east += kPitch)
      if (const Cross cross{north, east}; cross.Point().distanceTo(centre) <= radius)
        candidates.push_back({cross, cross.Point().distanceTo(centre) <= kReach});
}

// With repeats. Every point of the line lies within half a stride of a step, so no cross within reach is missed.
void AddCandidates(const KdGeCurve& line, std::vector<Candidate>& candidates) {
  constexpr double kRadius = kReach + kStride / 2 + 1;
  if (line.isEmpty()) return;  // a single point is no line to be near
  for (double distance = 0; distance < line.length() + kStride; distance += kStride) {
    const auto step = line.pointAtDist(std::min(distance, line.length()));
    if (step && IsPlausiblePosition(*step)) AddCrossesWithin(kRadius, *step, candidates);
  }
}

bool IsWithinReach(const KdGeCurve& line, const KdGePoint3d& point) {
  const auto closest = line.closestPointTo(point);
  return !line.isEmpty() && closest && closest->distanceTo(point) <= kReach + KdGeContext::gTol.equalPoint;
}

std::vector<Cross> ComputeCrosses(const CPlaneRoute& route) {
  const KdGeCurve &right = route.right.centreLine, &left = route.left.centreLine;
  std::vector<Candidate> candidates;
  AddCandidates(right, candidates);
  AddCandidates(left, candidates);
  std::ranges::stable_sort(candidates);  // merging suits two almost sorted runs, on which a quicksort degenerates
  const auto sameCross = [](const Candidate& a, const Candidate& b) { return a.cross == b.cross; };
  candidates.erase(std::unique(candidates.begin(), candidates.end(), sameCross), candidates.end());

  // Only a cross that is near no step needs the distance to the lines.
  const KdGeExtents bounds = GridBounds(route);
  std::vector<Cross> crosses;
  for (const auto& [cross, isNear] : candidates) {
    const KdGePoint3d point = cross.Point();
    if (bounds.contains(point) && (isNear || IsWithinReach(right, point) || IsWithinReach(left, point)))
      crosses.push_back(cross);
  }
  return crosses;
}

// One bar of a cross, and its text beyond the end.
void DrawBar(const Pen& pen, const KdGePoint3d& centre, const KdGeVector3d& axis, std::string text, double height) {
  const KdGeVector3d arm = axis * (kArmLength * height);
  pen.Line(centre - arm, centre + arm);
  pen.Text(std::move(text), centre + axis * (kTextOffset * height),
           {.height = height, .align = TextAlign::LeftMiddle, .rotation = axis.angleOnPlane()});
}

}  // namespace

void CPlaneRoute::DrawGrid(const CPlaneConfig& config) {
  EraseEntities(gridIds);
  if (!showGrid) return;
  if (!(GetRightLength() <= kMaxLineLength && GetLeftLength() <= kMaxLineLength)) {
    kdutPrintf("\n%s过长，未绘制坐标网！", name);
    return;
  }

  const Pen pen = Pen(gridIds).On(kGridLayer);
  const double height = config.GetDigitHeight();
  for (const Cross& cross : ComputeCrosses(*this)) {
    DrawBar(pen, cross.Point(), kXAxis, "N" + std::to_string(cross.north), height);
    DrawBar(pen, cross.Point(), kYAxis, "E" + std::to_string(cross.east), height);
  }
}
