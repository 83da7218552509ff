/*
 * Interpolates the ground along a line from survey samples. ExtractLineElevs first sifts out the
 * samples near the line and builds a search tree from them, then lays points along the line, gives
 * each an elevation from its nearest samples, and finally checks the whole row. The check comes
 * last because it compares neighbouring elevations and looks at the samples that CalcStakeElev
 * recorded.
 */
#include "ferrana/profile/pickup/line_elevations.h"

#include <algorithm>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/steps.h"
#include "ferrana/profile/pickup/sample_tree.h"
#include "korvo/geometry/plane.h"

namespace {

constexpr double kBandWidth = 1000, kStep = 100;  // metres
constexpr std::size_t kCandidates = 10, kTriangleCorners = 3;
constexpr double kSteepestGround = 0.3;

// Percentages. Sifting a large survey takes longer than interpolating, so it has its share of the bar.
constexpr int kCollected = 1, kSifted = 70, kDone = 100;

// Runs `work` on each item, while the progress goes from one percentage to another.
void ForEachWithProgress(auto& items, int from, int to, const ProgressHandler& onProgress, const auto& work) {
  int told = from;
  for (std::size_t done = 0; auto& item : items) {
    work(item);
    // Counted after the item is done and rounded down: going from 1 to 70, item 500 of 1000 gives
    // 1 + 34 = 35. The handler hears a number only when it has risen.
    const int percent = from + static_cast<int>((to - from) * ++done / items.size());
    if (percent > told) onProgress(told = percent);
  }
  // Reached with no items at all, when the loop reports nothing; otherwise the last item has
  // already told `to`.
  if (told < to) onProgress(to);
}

KdGePoint3d PlanPoint(const CElevData& point) { return {point.x, point.y, 0}; }

bool IsInBand(const KdGeCurve& line, const KdGePoint3d& sample) {
  // Measured in plan, so the height of a sample does not count towards its distance.
  const auto closest = line.closestPointTo(sample.inPlan());
  return closest && closest->distanceTo(sample.inPlan()) <= kBandWidth;
}

std::vector<CElevData> ChainagePoints(const LineChainage& line) {
  std::vector<CElevData> points;
  // A line of 250 m gets points at 0, 100, 200 and 250.
  const auto distances = StepsToEnd(0, line.CentreLine().length(), kStep);
  if (!distances || line.CentreLine().isEmpty()) return points;
  for (const double distance : *distances) {
    const auto position = line.CentreLine().pointAtDist(distance);
    if (!position) break;
    const MarkedStake marked = line.MarkedStakeAtDistance(distance);
    CElevData& point = points.emplace_back();
    point.stake = marked.stake;
    point.stakeMark = marked.afterChain;
    point.x = position->x;
    point.y = position->y;
  }
  return points;
}

bool IsInsideTriangle(const KdGePoint3d& a, const KdGePoint3d& b, const KdGePoint3d& c, const KdGePoint3d& p) {
  // A point is inside when it lies within the angle at all three corners.
  return IsInsideAngle(a, b, c, p) && IsInsideAngle(b, a, c, p) && IsInsideAngle(c, a, b, p);
}

// In the plane through the two nearest samples and the next one that encloses the point with them; without such a
// triangle, the elevation of the nearest.
void CalcStakeElev(CElevData& point, const SampleTree& tree) {
  const KdGePoint3d at = PlanPoint(point);
  const auto nearest = tree.Nearest(at, kCandidates);
  if (nearest.empty()) return;
  // The fallback for every early return below. The recorded samples then number one or two, which
  // CheckSamples takes as too few.
  point.elevation = nearest[0].z;
  point.samples = {nearest[0]};
  if (nearest.size() < kTriangleCorners) return;

  const KdGePoint3d a = nearest[0], b = nearest[1];
  point.samples.push_back(b);
  const auto encloses = [&](const KdGePoint3d& c) { return IsInsideTriangle(a.inPlan(), b.inPlan(), c.inPlan(), at); };
  // Candidates are tried in the tree's order; at most eight remain after the first two.
  const auto third = std::find_if(nearest.begin() + 2, nearest.end(), encloses);
  if (third == nearest.end()) return;
  point.samples.push_back(*third);
  // Where the three corners give no plane, the nearest sample's elevation stands.
  if (const auto plane = KdGePlane::through(a, b, *third))
    if (const auto ground = plane->intersectWith(at, kZAxis)) point.elevation = ground->z;
}

bool IsTooSteep(const CElevData& from, const CElevData& to) {
  const double run = PlanPoint(from).distanceTo(PlanPoint(to));
  // Over a run of 100 m, a difference of more than 30 m is too steep. The tolerance keeps a value
  // right at the limit from being marked.
  return std::abs(to.elevation - from.elevation) > kSteepestGround * run + KdGeContext::gTol.equalPoint;
}

// A later remark replaces an earlier one.
void CheckSamples(std::vector<CElevData>& points) {
  for (const CElevData* previous = nullptr; CElevData & point : points) {
    if (point.samples.size() < kTriangleCorners) point.text = "采样点过少，需检查";
    if (std::ranges::count(point.samples, 0.0, &KdGePoint3d::z) > 0) point.text = "采样点高程有0值的，需检查";
    // The remark goes to the later point of the pair, so the first point never gets this one.
    if (previous && IsTooSteep(*previous, point)) point.text = "坡率过大，需检查";
    previous = &point;
  }
}

}  // namespace

// `onProgress` must hold a function, as it is called at once. Without usable samples the points
// are still returned, each marked for having too few.
std::vector<CElevData> ExtractLineElevs(const LineChainage& line, std::span<const KdGePoint3d> samples,
                                        const ProgressHandler& onProgress) {
  onProgress(kCollected);
  std::vector<KdGePoint3d> usable;
  ForEachWithProgress(samples, kCollected, kSifted, onProgress, [&](const KdGePoint3d& sample) {
    if (IsInBand(line.CentreLine(), sample)) usable.push_back(sample);
  });

  const SampleTree tree(usable);
  auto points = ChainagePoints(line);
  ForEachWithProgress(points, kSifted, kDone, onProgress, [&](CElevData& point) { CalcStakeElev(point, tree); });
  CheckSamples(points);
  return points;
}
