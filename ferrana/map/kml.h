// Named points and lines on the globe, and the KML 2.2 file that shows them in a map viewer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ferrana/map/calibration.h"
#include "korvo/desktop/result.h"

// Half transparent, as aabbggrr.
inline constexpr char kMapGreen[] = "7f00ff00", kMapYellow[] = "7f00ffff";

struct CMapPoint {
  std::string name;
  LonLat place;
};

struct CMapLine {
  std::string name;
  std::string color = kMapGreen;
  std::vector<LonLat> vertices;
};

struct MapData {
  std::vector<CMapPoint> points;
  std::vector<CMapLine> lines;
};

// The one file that every display rewrites.
std::filesystem::path GetRouteKmlPath();

// Makes the folders of the path. A failure leaves the former file as it was.
KdResult<> WriteKml(const std::filesystem::path& path, const MapData& map);
