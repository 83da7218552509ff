/*
 * Files the plan's routes and yard links, finds the line or link to which a point or an entity
 * belongs, and deletes either with what was drawn for it. FindRouteAtPos passes each route in turn
 * to FindLineAtPos and takes the first hit. Deletion erases the entities before it drops the
 * record, because the ids that lead to them go with it.
 */
#include "ferrana/model/plane_data.h"

#include <algorithm>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/formats/route_formats.h"

namespace {

constexpr YardSlot kPickableSlots[] = {YardSlot::FirstLine, YardSlot::Leg1, YardSlot::Arc1,      YardSlot::Straight,
                                       YardSlot::Arc2,      YardSlot::Leg2, YardSlot::SecondLine};

// The order decides where lines cross: right, left, then the stop and turn-back lines. A hit needs
// both a place on the line and a tangent there.
std::optional<RouteHit> FindLineAtPos(CPlaneRoute& route, const KdGePoint3d& point) {
  const auto hit = [&](const KdGeCurve& line, const std::optional<KdGePoint3d>& place, LinePosition position,
                       KdDbObjectId lineId = {}) -> std::optional<RouteHit> {
    const auto tangent = place ? line.firstDerivAt(*place) : std::nullopt;
    if (!tangent) return std::nullopt;
    return RouteHit{&route, position, *tangent, lineId, *place};
  };
  if (auto found = hit(route.right.centreLine, route.PlaceOnLine(Side::Right, point), LinePosition::Right))
    return found;
  if (auto found = hit(route.left.centreLine, route.PlaceOnLine(Side::Left, point), LinePosition::Left)) return found;
  for (const auto& line : route.AssistLines()) {
    const KdGeCurve shape = GetPolylineShape(line.lineId);
    if (auto found = hit(shape, Alignment(shape).PlaceOnLine(point.inPlan()), line.type, line.lineId)) return found;
  }
  return std::nullopt;
}

}  // namespace

static void FileFields(auto& file, Is<CPlaneData> auto& plane) {
  // The order of the lists is the record's layout: the routes from version 1, the yard links after
  // them from version 2.
  const int version = FileRecordHead(file, plane, 2);
  if (version >= 1) file.List(plane.routes);
  if (version >= 2) file.List(plane.yardLinks);
}

void CPlaneData::RegisterClass() { RegisterStoredClass<CPlaneData>("CPLANEDATA"); }
ErrorStatus CPlaneData::ReadDwgFields(KdDbReadFiler& filer) { return ReadRecord(filer, *this); }
void CPlaneData::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }

CPlaneData::CPlaneData() {
  CPlaneRoute& mainLine = *routes.emplace_back(std::make_unique<CPlaneRoute>());
  mainLine.name = Text(Str::MainRoute);
  mainLine.NameLines();
}

CPlaneRoute* CPlaneData::RouteAt(int index) const {
  return index >= 0 && index < std::ssize(routes) ? routes[index].get() : nullptr;
}

std::optional<RouteHit> CPlaneData::FindRouteAtPos(const KdGePoint3d& point) const {
  for (const auto& route : routes)
    if (const auto hit = FindLineAtPos(*route, point)) return hit;
  return std::nullopt;
}

void CPlaneData::DeleteLine(int routeIndex, PanelLineIndex line) {
  CPlaneRoute* route = RouteAt(routeIndex);
  if (!route) return;
  route->DeleteLine(line);
  // CPlaneRoute::DeleteLine moves a left line into the right one's place, so an empty right line
  // means that no line remains.
  if (!route->right.nodes.empty()) return;

  route->RemoveAll();
  // Frees the route and moves the later ones down: of routes 0, 1 and 2, deleting 1 turns 2 into
  // 1.
  if (routeIndex > 0) routes.erase(routes.begin() + routeIndex);
}

CYardLink* CPlaneData::FindYardLinkByEntity(KdDbObjectId id) {
  for (auto& link : yardLinks)
    if (id && std::ranges::any_of(kPickableSlots, [&](YardSlot slot) { return link.Id(slot) == id; })) return &link;
  return nullptr;
}

bool CPlaneData::RemoveYardLink(KdDbObjectId id) {
  const auto owner = std::ranges::find_if(yardLinks, [&](const CYardLink& link) { return link.OwnsEntity(id); });
  if (owner == yardLinks.end()) return false;
  owner->EraseEntities();
  yardLinks.erase(owner);
  return true;
}

void CPlaneData::PurgeYardLinks() {
  for (auto link = yardLinks.begin(); link != yardLinks.end();) {
    if (std::ranges::all_of(link->drawnIds, &KdDbObjectId::isValid)) {
      ++link;
    } else {
      link->EraseEntities();
      // The iterator already stands on the next link here, so only the other branch steps on.
      link = yardLinks.erase(link);
    }
  }
}
