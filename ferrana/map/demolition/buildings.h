// The buildings of a topographic map, and which of them stand near a route. A building is a closed polyline with a text
// inside that ends in its number of storeys, such as 砖3.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "korvo/database/object_id.h"
#include "korvo/geometry/curve.h"

struct BuildingOutline {
  KdDbObjectId id;
  KdGeCurve shape;
};

struct BuildingText {
  std::string text;
  KdGePoint3d position;
  KdGePoint3d anchor;  // the point by which the text is placed; it tells the building that is meant
};

struct Buildings {
  std::vector<BuildingOutline> outlines;
  std::vector<BuildingText> texts;
};

// The single-line texts and the polylines of every kind on a layer of the working drawing, in drawing order.
KdDbObjectIdArray SelectLayerEntities(const std::string& layer);
// Leaves out empty texts, open polylines and those that do not lie in a plane.
Buildings ReadBuildings(std::span<const KdDbObjectId> entities);

// Both list what is near the first curve, from the last candidate to the first, then what is near the next curve.

// Of texts that repeat each other in the same place, one is taken.
std::vector<BuildingText> CollectTextsNearRoutes(std::span<const BuildingText> candidates,
                                                 std::span<const KdGeCurve> routeCurves, double reach);
// An outline is near when it crosses a curve or has a corner within reach. It then leaves the candidates.
std::vector<BuildingOutline> CollectCurvesNearRoutes(std::vector<BuildingOutline>& candidates,
                                                     std::span<const KdGeCurve> routeCurves, double reach);
