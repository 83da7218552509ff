/*
 * Asks for points while the cursor is drawn to nodes or tracks. Each Ask function sets up a snap
 * target with a function that supplies the candidate points, and keeps it in a named local while
 * kdedGetPoint runs. All candidates are reduced to the plan.
 */
#include "ferrana/plane/commands/aimed_points.h"

#include "ferrana/cadutil/geometry.h"
#include "ferrana/model/data_server.h"

namespace {

using Points = std::vector<KdGePoint3d>;

void AddNodes(Points& points, const CPlaneLine& line) {
  for (const CPlaneNode& node : line.nodes) points.push_back(node.position.inPlan());
}

void AddFoot(Points& points, const KdGeCurve& track, const KdGePoint3d& near) {
  if (const auto foot = track.closestPointTo(near)) points.push_back(foot->inPlan());
}

// Opens the plane data at each call, so the candidates follow its present state. Without data the
// list is empty.
Points OfEveryRoute(auto add) {
  Points points;
  if (const CPlaneDataSvr plane(OpenMode::Read); plane)
    for (const auto& route : plane->routes) add(points, *route);
  return points;
}

// The cursor position is ignored: the nodes of both lines of every route are offered.
Points AllNodes(const KdGePoint3d&) {
  return OfEveryRoute([](Points& points, const CPlaneRoute& route) {
    AddNodes(points, route.right);
    AddNodes(points, route.left);
  });
}

Points FeetOnTracks(const KdGePoint3d& near) {
  return OfEveryRoute([&](Points& points, const CPlaneRoute& route) {
    AddFoot(points, route.right.centreLine, near);
    AddFoot(points, route.left.centreLine, near);
    for (const auto& siding : route.AssistLines()) AddFoot(points, GetPolylineShape(siding.lineId), near);
  });
}

}  // namespace

KdEdInput<KdGePoint3d> AskNodePoint(std::string_view prompt) {
  const KdEdSnapTarget target(KdSnap::End, AllNodes);
  return kdedGetPoint(prompt);
}

KdEdInput<KdGePoint3d> AskNodePoint(std::string_view prompt, const CPlaneLine& line) {
  // The lambda refers to this list, so it is declared before the target and outlives it.
  Points nodes;
  AddNodes(nodes, line);
  const KdEdSnapTarget target(KdSnap::End, [&](const KdGePoint3d&) { return nodes; });
  return kdedGetPoint(prompt);
}

// The target is handed to the caller, which is possible because FeetOnTracks captures nothing.
KdEdSnapTarget AimAtTracks() { return {KdSnap::Nearest, FeetOnTracks}; }

KdEdInput<KdGePoint3d> AskTrackPoint(std::string_view prompt) {
  const KdEdSnapTarget target = AimAtTracks();
  return kdedGetPoint(prompt);
}

KdEdInput<KdGePoint3d> AskRightLinePoint(std::string_view prompt, const CPlaneRoute& route,
                                         std::optional<KdGePoint3d> base) {
  const KdEdSnapTarget target(KdSnap::Nearest, [&](const KdGePoint3d& near) {
    Points feet;
    AddFoot(feet, route.right.centreLine, near);
    return feet;
  });
  return kdedGetPoint(prompt, base);
}
