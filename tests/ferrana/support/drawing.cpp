/*
 * Reads entities and routes from the working drawing for tests and puts routes into it. Route
 * access goes through a data server opened for reading or writing, and routes are passed as
 * copies, so a test never holds on to the stored one.
 */
#include "tests/ferrana/support/drawing.h"

#include "ferrana/model/data_server.h"

std::size_t EntityCount() { return kddbWorkingDatabase()->modelSpace().entities().size(); }

std::vector<std::string> TextsOn(std::string_view layerWord) {
  std::vector<std::string> texts;
  for (const KdDbEntity* entity : EntitiesOn(layerWord)) {
    if (const auto* text = dynamic_cast<const KdDbText*>(entity)) texts.push_back(text->text);
    if (const auto* text = dynamic_cast<const KdDbMText*>(entity)) texts.push_back(text->contents);
  }
  return texts;
}

const KdDbText* FindText(std::string_view layerWord, std::string_view text) {
  for (const KdDbText* entity : EntitiesOn<KdDbText>(layerWord))
    if (entity->text == text) return entity;
  return nullptr;
}

CPlaneRoute StoredRoute(int index) {
  const CPlaneDataSvr plane(OpenMode::Read);
  // Missing plane data and a missing index both end in the failure below, with an empty route
  // returned.
  if (const CPlaneRoute* route = plane ? plane->RouteAt(index) : nullptr) return *route;
  ADD_FAILURE() << "The drawing has no route " << index;
  return {};
}

void StoreRoute(CPlaneRoute route, int index) {
  EnsurePlaneData();
  const CPlaneDataSvr plane(OpenMode::Write);
  // Leaves only this function; the calling test runs on.
  ASSERT_TRUE(plane);
  while (std::ssize(plane->routes) <= index) plane->routes.push_back(std::make_unique<CPlaneRoute>());
  *plane->routes[index] = std::move(route);
}

testing::Matcher<KdGePoint3d> IsAt(double x, double y, double tolerance) {
  // Height is not compared.
  return testing::AllOf(testing::Field("x", &KdGePoint3d::x, testing::DoubleNear(x, tolerance)),
                        testing::Field("y", &KdGePoint3d::y, testing::DoubleNear(y, tolerance)));
}
