// A made-up metro line at survey coordinates, and a plan that holds it.
#pragma once

#include "ferrana/model/plane_route.h"
#include "korvo/database/database.h"

// A winding double track with 60 curves, 30 stations and 5 field chains to every 50 km, and an element of each other
// kind to every station. It has not been updated.
CPlaneRoute LongRoute(int kilometres);

// The working database for as long as it lives, with undo on.
class BenchPlan {
 public:
  explicit BenchPlan(CPlaneRoute mainRoute);
  ~BenchPlan();

  // As a command does it: opens the data, updates the main line and ends the undo step.
  void Update();

  KdDbDatabase database;

 private:
  KdDbWorkingDatabaseScope working_{database};
};
