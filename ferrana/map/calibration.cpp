#include "ferrana/map/calibration.h"

bool MapCalibration::IsUsable() const {
  const KdGeVector3d span = upperRight.point - lowerLeft.point;
  return std::min(std::abs(span.x), std::abs(span.y)) > KdGeContext::gTol.equalPoint &&
         lowerLeft.longitude != upperRight.longitude && lowerLeft.latitude != upperRight.latitude;
}

LonLat ConvertToLonLat(const KdGePoint3d& point, const MapCalibration& calibration) {
  const auto& [first, second] = calibration;
  const KdGeVector3d offset = point - first.point, span = second.point - first.point;
  return {.longitude = std::lerp(first.longitude, second.longitude, offset.x / span.x),
          .latitude = std::lerp(first.latitude, second.latitude, offset.y / span.y)};
}
