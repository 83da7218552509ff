// How the long strip of a profile is shared out among plot sheets, which stand side by side in one row. Each sheet has
// the header column and one stretch of the strip. The profile is only moved; the frames are scaled by its vertical
// factor, like everything else that is measured on paper.
#pragma once

#include <string>
#include <vector>

#include "ferrana/profile/model/vertical_data.h"
#include "korvo/desktop/result.h"

// A window of the profile, and the way from there to its place on a sheet.
struct PlotCut {
  KdGeExtents window;
  KdGeVector3d shift;
};

struct PlotSheet {
  KdGePoint3d framePosition;
  PlotCut header, stretch;
};

struct PlotLayout {
  std::string format;  // "A2", however the settings spell it
  double frameScale;
  std::vector<PlotSheet> sheets;
};

// It fails when the settings name no paper size, or leave too little room on it.
KdResult<PlotLayout> ComputePlotLayout(const CVerticalData& profile, const CVerticalConfig& config);
