// Ties the drawing to the globe by two landmarks. Longitude follows x and latitude follows y, each in proportion: good
// enough to look at a line on a map, and no substitute for a projection.
#pragma once

#include "ferrana/model/plane_config.h"

struct MapCalibration {
  static MapCalibration Of(const CPlaneConfig& config) { return {config.mapLowerLeft, config.mapUpperRight}; }

  // The landmarks differ in x, in y, in longitude and in latitude.
  bool IsUsable() const;

  MapPoint lowerLeft, upperRight;
};

struct LonLat {
  double longitude, latitude;  // degrees
};

// The calibration must be usable.
LonLat ConvertToLonLat(const KdGePoint3d& point, const MapCalibration& calibration);
