/*
 * Edits the list of a line's points, finds points and straights by place or by drawn entity, and
 * erases or exports what the drawing shows of the line. Segment i runs from point i - 1 to point
 * i, which is why the loops over segments start at 1. Inserting or removing a point leaves the
 * centre line as it was until it is computed again.
 */
#include "ferrana/model/plane_line.h"

#include <algorithm>
#include <limits>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/model/data_server.h"

namespace {

// From the point before `end` to that point.
KdGeCurve SegmentBefore(const std::vector<CPlaneNode>& nodes, std::size_t end) {
  return KdGeCurve::line(nodes[end - 1].position, nodes[end].position);
}

std::optional<std::size_t> FirstIndex(const std::vector<CPlaneNode>& nodes, auto matches) {
  const auto node = std::ranges::find_if(nodes, matches);
  if (node == nodes.end()) return std::nullopt;
  return node - nodes.begin();
}

}  // namespace

void CPlaneNode::CopyFrom(const CPlaneNode& other) {
  *this = other;
  // The assignment also took over the ids of the other point's entities. A copy must not keep
  // them, or erasing its drawing would erase the original's.
  chain.drawnIds.clear();
  incomingId = outgoingId = circleId = {};
}

CPlaneLine::CPlaneLine() : name(Text(Str::DefaultLineName)) {}

void CPlaneLine::CopyFrom(const CPlaneLine& other) {
  pairs = other.pairs;
  title = other.title;
  name = other.name;
  stakePrefix = other.stakePrefix;
  firstNodeNumber = other.firstNodeNumber;
  firstForkNumber = other.firstForkNumber;
  startStake = other.startStake;
  // The line's own entity ids, routeName and position are not copied. CPlaneRoute::CopyFrom calls
  // NameLines afterwards to set the last two.
  nodes.resize(other.nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].CopyFrom(other.nodes[i]);
  centreLine = other.centreLine;
}

void CPlaneLine::AppendNode(CPlaneNode node) { nodes.push_back(std::move(node)); }

void CPlaneLine::InsertNode(CPlaneNode node) {
  // With fewer than two points there is no segment, and the new point goes to the end. Otherwise
  // it lands before the last point at the latest, so both ends of the line stay; AppendNode is the
  // way to extend it.
  std::size_t place = nodes.size();
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const auto foot = SegmentBefore(nodes, i).closestPointTo(node.position).value_or(nodes[i].position);
    // For points (0,0), (100,0), (100,100) and a new one at (90,50), segment 1 is 50 away and
    // segment 2 is 10 away, so the place is 2. Of equally near segments the first wins.
    if (const double distance = foot.distanceTo(node.position); distance < nearest) {
      nearest = distance;
      place = i;
    }
  }
  nodes.insert(nodes.begin() + place, std::move(node));
}

void CPlaneLine::RemoveNode(std::size_t index) {
  nodes[index].chain.EraseEntities();
  nodes.erase(nodes.begin() + index);
}

void CPlaneLine::ClearNodes() {
  for (auto& node : nodes) node.chain.EraseEntities();
  nodes.clear();
  // Lookups such as PlaceOnLine read the centre line without asking whether points remain, so it
  // has to go with them.
  centreLine = {};
}

std::optional<std::size_t> CPlaneLine::FindNodeNear(const KdGePoint3d& pick) const {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return std::nullopt;
  const double reach = 2 * config->GetNodeCircleRadius();
  // Takes the first point in line order, not the nearest. With a circle radius of 3, a pick less
  // than 6 away counts.
  return FirstIndex(nodes, [&](const CPlaneNode& node) { return node.position.distanceTo(pick.inPlan()) < reach; });
}

std::optional<std::size_t> CPlaneLine::FindNodeByEntity(KdDbObjectId circleId) const {
  return FirstIndex(nodes, [&](const CPlaneNode& node) { return node.circleId == circleId; });
}

std::optional<SegmentNodes> CPlaneLine::FindNodesBySegment(KdDbObjectId straightId) const {
  const auto start = FirstIndex(nodes, [&](const CPlaneNode& node) { return node.outgoingId == straightId; });
  const auto end = FirstIndex(nodes, [&](const CPlaneNode& node) { return node.incomingId == straightId; });
  // The null test matters because points without a drawn straight hold null ids, which a null
  // straightId would match.
  if (!straightId || !start || !end) return std::nullopt;
  return SegmentNodes{*start, *end};
}

std::optional<KdDbObjectId> CPlaneLine::FindSegmentAtPos(const KdGePoint3d& point) const {
  std::optional<KdDbObjectId> straightId;
  // There is no break, so at a shared corner the later segment wins. The result holds a null id
  // where that straight has not been drawn.
  for (std::size_t i = 1; i < nodes.size(); ++i)
    if (SegmentBefore(nodes, i).firstDerivAt(point)) straightId = nodes[i].incomingId;
  return straightId;
}

std::vector<std::string> CPlaneLine::NodeNames() const {
  std::vector<std::string> names;
  // Points and forks count separately, and the two ends use up no number. With firstNodeNumber 5,
  // a curve, a fork and a curve between the ends become JD5, CD1, JD6.
  std::int64_t nodeNumber = firstNodeNumber, forkNumber = firstForkNumber;
  for (const auto& node : nodes) {
    if (&node == &nodes.front())
      names.push_back(Text(Str::StartPoint));
    else if (&node == &nodes.back())
      names.push_back(Text(Str::EndPoint));
    else if (node.IsFork())
      names.push_back(Text(Str::ForkPrefix) + std::to_string(forkNumber++));
    else
      names.push_back(Text(Str::NodePrefix) + std::to_string(nodeNumber++));
  }
  return names;
}

std::string CPlaneLine::DisplayName() const {
  switch (position) {
    case LinePosition::Left: return Text(Str::LeftLine);
    case LinePosition::Right: return Text(Str::RightLine);
    default: return Text(Str::SingleLine);
  }
}

std::string CPlaneLine::LayerName() const {
  return ::LayerName(routeName + "_" + Text(position == LinePosition::Left ? Str::LeftLine : Str::RightLine));
}

std::string CPlaneLine::LabelPrefix(const CPlaneConfig& config) const {
  switch (position) {
    case LinePosition::Left: return config.leftMark;
    case LinePosition::Right: return config.rightMark;
    default: return {};
  }
}

void CPlaneLine::ClearEntities() {
  for (auto* ids : {&circleIds, &straightIds, &arcIds, &spiralIds, &labelIds}) EraseEntities(*ids);
  for (auto& node : nodes) node.chain.EraseEntities();
}

void CPlaneLine::ExportPolyline(bool show) {
  // The old copy goes first, so the line has one at most, and none when `show` is off or the
  // centre line is too short.
  EraseEntity(exportedPolylineId);
  if (!show || centreLine.vertices().size() < 2) return;
  const auto layer = EnsureLayer(*kddbWorkingDatabase(), LayerName() + "_" + Text(Str::WholePolyline), KdColor::Yellow);
  exportedPolylineId = Pen().On(layer).Curve(centreLine);
}
