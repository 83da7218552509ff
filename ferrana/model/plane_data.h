// The "Plane" entry: the routes and the yard links of a plan drawing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ferrana/model/db_object.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/model/yard_link.h"

// The line on which a point lies.
struct RouteHit {
  CPlaneRoute* route;
  LinePosition line;
  KdGeVector3d direction;  // the line's tangent at the point
  KdDbObjectId lineId;     // the polyline of a stop or turn-back line
  KdGePoint3d point;       // where it lies on the line
};

class CPlaneData final : public CTQDbObject {
 public:
  static constexpr std::string_view kClassName = "CPlaneData";
  static void RegisterClass();

  // With an empty main line.
  CPlaneData();

  std::string_view isA() const override { return kClassName; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override;
  void WriteDwgFields(KdDbWriteFiler& filer) const override;

  // Null for an index outside the list.
  CPlaneRoute* RouteAt(int index) const;
  std::optional<RouteHit> FindRouteAtPos(const KdGePoint3d& point) const;
  // A route that is left without a line loses its elements and, unless it is the main line, its place in the list.
  void DeleteLine(int routeIndex, PanelLineIndex line);

  // Names each route after its place in the list, 主线, 方案线1 and so on, and updates it.
  void UpdateRoutes();

  // By one of its yard lines, legs or arcs, or by its straight.
  CYardLink* FindYardLinkByEntity(KdDbObjectId id);
  // Removes the link for which the entity was drawn, with all its entities. False when there is none.
  bool RemoveYardLink(KdDbObjectId id);
  // Removes the links of which the user has erased an entity.
  void PurgeYardLinks();

  // The main line, then the scheme lines. A route keeps its address when undo reads the object again.
  std::vector<std::unique_ptr<CPlaneRoute>> routes;
  std::vector<CYardLink> yardLinks;
};
