// Copying a route, and making and deleting its lines.
#include "ferrana/model/plane_route.h"

#include <utility>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/sections.h"

namespace {

constexpr double kFallbackSpacing = 5;

template <class Element>
void CopyElements(std::vector<Element>& target, const std::vector<Element>& source) {
  // Each element goes through its own CopyFrom, which decides what a copy leaves out. The list is
  // built aside, so the target stays whole until the copies are complete.
  std::vector<Element> copies(source.size());
  for (std::size_t i = 0; i < copies.size(); ++i) copies[i].CopyFrom(source[i]);
  target = std::move(copies);
}

// Takes the lists one after another, and erases the entities of each while its elements still hold
// the ids.
void EraseAndRemove(auto&... lists) { ((EraseAllSectionEntities(lists), DeleteSections(lists)), ...); }

// The tick of the last chainage query belongs to the route and not to the line, so the caller has
// to pass the one for the same side.
void EraseDrawing(CPlaneLine& line, KdDbObjectId& queryTickId) {
  line.ClearEntities();
  line.ExportPolyline(false);
  EraseEntity(queryTickId);
}

// A segment of the right line, and how far to its left the left line runs.
struct SpacedSegment {
  // The difference between the segment's two points, not a unit vector.
  KdGeVector3d direction;
  double spacing;

  KdGePoint3d Beside(const KdGePoint3d& point) const { return point + SideNormal(direction, Side::Left) * spacing; }
};

// Where the two shifted segments meet; square to the line where it runs straight through the point.
KdGePoint3d OffsetCorner(const KdGePoint3d& point, const SpacedSegment& in, const SpacedSegment& out) {
  // For a line that runs east into (100,0) and north out of it, with a spacing of 5 on both
  // segments, onIn is (100,5) and onOut is (95,0).
  const KdGePoint3d onIn = in.Beside(point), onOut = out.Beside(point);
  const KdGePoint3d square = in.direction.isZeroLength() ? onOut : onIn;
  return IntersectLines(onIn, in.direction, onOut, onOut + out.direction).value_or(square);
}

KdGePoint3d LeftPosition(const std::vector<CPlaneNode>& nodes, std::size_t index, std::span<const double> spacings) {
  // Spacing i belongs to the segment from point i to point i + 1. With the list {4} and three
  // points, the first segment gets 4 and the second the fallback of 5.
  const auto spacing = [&](std::size_t i) { return i < spacings.size() ? spacings[i] : kFallbackSpacing; };
  // A point that lies on its neighbour gives no direction: the straights beyond it do, so that both points of the pair
  // land on one left point and the left line turns there as the right line does.
  const auto segment = [&](std::size_t i) -> std::optional<SpacedSegment> {
    const KdGeVector3d direction = nodes[i + 1].position - nodes[i].position;
    if (direction.isZeroLength()) return std::nullopt;
    return SpacedSegment{direction, spacing(i)};
  };
  std::optional<SpacedSegment> in, out;
  // Searches backwards from the segment that ends at the point, and the next loop forwards from
  // the one that starts there. The first point therefore has no `in` and the last no `out`.
  for (std::size_t i = index; i-- > 0 && !in;) in = segment(i);
  for (std::size_t i = index; i + 1 < nodes.size() && !out; ++i) out = segment(i);

  const KdGePoint3d& point = nodes[index].position;
  if (in && out) return OffsetCorner(point, *in, *out);
  // An end of the line has a segment on one side only and moves square to it.
  if (in || out) return (in ? *in : *out).Beside(point);
  // Reached by a single point, or when all points coincide: the line is then taken to run along
  // the x axis.
  return SpacedSegment{kXAxis, spacing(0)}.Beside(point);
}

}  // namespace

void CPlaneRoute::CopyFrom(const CPlaneRoute& other) {
  pairs = other.pairs;
  name = other.name;
  kind = other.kind;
  right.CopyFrom(other.right);
  left.CopyFrom(other.left);
  // Has to follow both copies: the right line's position depends on whether the left one has
  // points.
  NameLines();

  // Every list is named here by hand, so a new kind of element is copied only once it has its own
  // line.
  CopyElements(bridges, other.bridges);
  CopyElements(platforms, other.platforms);
  CopyElements(crossovers, other.crossovers);
  CopyElements(stopLines, other.stopLines);
  CopyElements(turnBackLines, other.turnBackLines);
  CopyElements(fieldChains, other.fieldChains);
  CopyElements(leftFieldChains, other.leftFieldChains);
  CopyElements(contacts, other.contacts);
  CopyElements(stakeAdditions, other.stakeAdditions);
  CopyElements(holes, other.holes);
  CopyElements(piers, other.piers);
  CopyElements(leftGroundPoints, other.leftGroundPoints);
  CopyElements(rightGroundPoints, other.rightGroundPoints);
}

void CPlaneRoute::NameLines() {
  right.routeName = left.routeName = name;
  // Call NameLines again whenever the route's name changes or the left line gains or loses its
  // points, since layer names and labels are built from these fields.
  right.position = HasLeftLine() ? LinePosition::Right : LinePosition::WholeRoute;
  left.position = LinePosition::Left;
}

bool CPlaneRoute::CreateLeftLine(std::span<const double> spacings) {
  if (HasLeftLine() || right.nodes.empty()) return false;

  left.name = right.name;
  left.stakePrefix = right.stakePrefix;
  left.firstNodeNumber = right.firstNodeNumber;
  left.firstForkNumber = right.firstForkNumber;
  left.startStake = right.startStake;
  left.nodes.resize(right.nodes.size());
  for (std::size_t i = 0; i < left.nodes.size(); ++i)
    left.nodes[i].position = LeftPosition(right.nodes, i, spacings).inPlan();
  NameLines();
  return true;
}

void CPlaneRoute::DeleteLine(PanelLineIndex index) {
  // An empty right line means that the route has no line at all, because a left line never
  // outlives it in its own place.
  if (right.nodes.empty() || index == PanelLineIndex::None) return;

  if (index == PanelLineIndex::Right && HasLeftLine()) {
    // With right R and left L, the swap puts L on the right and R on the left, and the code below
    // then deletes R as the left line. Entity ids travel with their line, so the ticks, which the
    // route holds, must be swapped too.
    std::swap(right, left);
    std::swap(rightQueryTickId, leftQueryTickId);
    index = PanelLineIndex::Left;
  }
  EraseDrawing(Line(index), index == PanelLineIndex::Left ? leftQueryTickId : rightQueryTickId);
  Line(index).ClearNodes();
  // A line that remains alone changes from Right or Left to WholeRoute here.
  NameLines();
}

void CPlaneRoute::RemoveAll() {
  for (auto* ids : {&drawnIds, &gridIds, &azimuthIds}) EraseEntities(*ids);
  EraseDrawing(right, rightQueryTickId);
  EraseDrawing(left, leftQueryTickId);
  // The lists are named one by one here too; one that is left out would keep its elements and
  // their entities.
  EraseAndRemove(bridges, platforms, crossovers, stopLines, turnBackLines, fieldChains, leftFieldChains, contacts,
                 stakeAdditions, holes, piers);
}

bool CPlaneRoute::IsPosOnLines(const KdGePoint3d& point) const {
  return PlaceOnLine(Side::Left, point) || PlaceOnLine(Side::Right, point);
}

std::optional<KdGePoint3d> CPlaneRoute::PlaceOnLine(Side side, const KdGePoint3d& point) const {
  // The point is flattened first, so a height in the pick does not count as distance from the
  // line.
  return Alignment(Line(side)).PlaceOnLine(point.inPlan());
}
