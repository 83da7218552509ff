// Places a crossover in the drawing: a start on a track, then a drag that chooses one of the four directions in which
// a turnout can lead, and ends on another track of the same route.
#pragma once

#include <optional>

#include "ferrana/model/plane_data.h"

class CrossoverPlacer {
 public:
  // The data must stay open for write.
  explicit CrossoverPlacer(CPlaneData& plane) : plane_(plane) {}
  ~CrossoverPlacer() { Cleanup(); }
  CrossoverPlacer(const CrossoverPlacer&) = delete;
  CrossoverPlacer& operator=(const CrossoverPlacer&) = delete;

  // False ends the placement. A point that will not do has been reported.
  bool PickStart(CrossoverType type);
  // After a start was picked.
  void DragAndCreate();

 private:
  std::optional<KdGePoint3d> DragEnd();
  void Sampler(const KdGePoint3d& cursor);
  void Cleanup();

  CPlaneData& plane_;
  CCrossover crossover_;
  RouteHit startHit_{};
  KdGePoint3d start_;
  KdDbObjectId preview_;
};

// Gives the crossover the chainage of the foot of `point` on the line along which it is counted. False, with a
// message and nothing changed, when the crossover would start beyond an end of its main line.
bool PlaceCrossover(const CPlaneRoute& route, CCrossover& crossover, const KdGePoint3d& point);
