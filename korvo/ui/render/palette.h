// The colours of the screen.
#pragma once

#include <cstdint>

namespace KdRender {

using Rgb = std::uint32_t;  // 0xffRRGGBB

inline constexpr Rgb kBackground = 0xff1b2027;
inline constexpr Rgb kHighlight = 0xff58a8ff;

// For an index from 1 to 255; any other is white. Colours too dark to be seen on the background are lightened.
Rgb colorOfIndex(int index);

}  // namespace KdRender
