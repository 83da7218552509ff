// The shapes of the installed font, fitted to the fixed metrics of the drawing.
#pragma once

#include <vector>

#include "korvo/geometry/point.h"

namespace KdRender {

// In text heights, with y running up from the baseline; filled by the non-zero rule.
struct Glyph {
  std::vector<std::vector<KdGePoint3d>> contours;
  KdGeExtents ink;
  double advance = 0;
};

// Kept for as long as the program runs.
const Glyph& glyphOf(char32_t codePoint);

}  // namespace KdRender
