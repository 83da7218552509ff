/*
 * Merges the interpolation samples of two elevation records, and draws the marks that show where
 * an elevation was taken and from what.
 */
#include "ferrana/model/profile_elements.h"

#include <span>

#include "ferrana/cadutil/entities.h"

namespace {

constexpr std::size_t kMarkedSamples = 3;  // the corners of the triangle in which the elevation was interpolated
constexpr double kSampleMarkRadius = 5, kPointMarkRadius = 10;

}  // namespace

void CElevData::CopyFrom(const CElevData& other) {
  // The lists are joined before the base copy, which assigns the whole record and would overwrite
  // this record's own samples.
  auto allSamples = samples;
  allSamples.insert(allSamples.end(), other.samples.begin(), other.samples.end());
  ElementRecord::CopyFrom(other);
  samples = std::move(allSamples);
}

KdGeExtents CElevData::DrawMarkers(KdDbObjectIdArray& ids) const {
  const KdGePoint3d point{x, y, 0};
  // Fewer than three samples make no triangle: only the point is ringed, and first() below is not
  // reached.
  if (samples.size() < kMarkedSamples) {
    ids.push_back(AddCircle(point, kPointMarkRadius));
    return KdGeExtents::around(point, kPointMarkRadius);
  }

  const auto marked = std::span(samples).first(kMarkedSamples);
  for (const auto& sample : marked) ids.push_back(AddCircle(sample, kSampleMarkRadius));
  for (const auto& sample : marked) ids.push_back(AddLine(sample, point));

  auto extents = KdGeExtents::between(marked[1], marked[2]);
  extents.add(point);
  return extents;
}
