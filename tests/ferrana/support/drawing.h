// Looking at what the working drawing holds. A layer is named by its word, without "TQ_Layer_".
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "ferrana/cadutil/tables.h"
#include "ferrana/model/plane_route.h"
#include "korvo/database/curves.h"

// In drawing order. The pointers are good until the drawing next changes.
template <class Entity = KdDbEntity>
std::vector<const Entity*> EntitiesOn(std::string_view layerWord) {
  const std::string layer = LayerName(layerWord);
  std::vector<const Entity*> found;
  for (const KdDbEntity* entity : kddbWorkingDatabase()->modelSpace().entities())
    if (const auto* match = dynamic_cast<const Entity*>(entity); match && match->layer == layer) found.push_back(match);
  return found;
}

// On all layers.
std::size_t EntityCount();

// Of single-line and multi-line texts alike, in drawing order.
std::vector<std::string> TextsOn(std::string_view layerWord);
// The first single-line text on the layer that reads so, or null.
const KdDbText* FindText(std::string_view layerWord, std::string_view text);

// A copy of a route of the working drawing, and the way to put one there. Index 0 is the main line; a route that is
// missing fails the test when it is asked for, and is added when it is stored.
CPlaneRoute StoredRoute(int index = 0);
void StoreRoute(CPlaneRoute route, int index = 0);

// EXPECT_THAT(point, IsAt(800, 0)): within a tenth of a millimetre, unless told otherwise.
testing::Matcher<KdGePoint3d> IsAt(double x, double y, double tolerance = 1e-4);
