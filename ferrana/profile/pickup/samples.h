// The elevations that a topographic survey in the drawing holds. A sample is a plan position with its elevation as z.
#pragma once

#include <string>
#include <vector>

#include "korvo/geometry/point.h"

class KdDbBlockTableRecord;

enum class SampleSource { Points = 0, Texts = 1, BlockReferences = 2 };

struct SampleFilter {
  std::string layerText = "DX";  // which the layer's name must contain
  SampleSource source = SampleSource::Points;
  bool inPlacedDrawings = true;  // only inside the blocks that are placed in the space, instead of the space itself
};

// In drawing order. A sample of a placed drawing lies where it is shown; a text's elevation is the number that it
// reads, or else 0.
std::vector<KdGePoint3d> CollectSamples(const KdDbBlockTableRecord& space, const SampleFilter& filter);
