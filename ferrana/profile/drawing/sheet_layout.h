// The frame of the profile sheet: one strip, as high as the paper and as long as the line needs. From left to right:
//
//   outer frame | binding | inner frame | gap | header column | gap | body | gap | inner frame | margin | outer frame
#pragma once

#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/model/vertical_config.h"
#include "korvo/desktop/result.h"
#include "korvo/geometry/point.h"

inline constexpr double kBindingMargin = 25;  // paper millimetres
// The body runs on past the end of the line by this many metres, at a vertical factor of 1.
inline constexpr double kBodyOverrun = 100;

// In sheet coordinates.
struct SheetLayout {
  PaperSize paper;
  KdGeExtents outerFrame, innerFrame;  // the table grows upwards from the bottom of the inner one
  double headerLeft, headerRight;
  double bodyLeft, bodyRight;
};

// For a line of that many metres. It fails when the settings name no paper size, in either case of letters.
KdResult<SheetLayout> ComputeSheetLayout(const CVerticalConfig& config, double lineLength);
