/*
 * Turns a colour index into an opaque pixel value: a table, a wheel of hues or a ramp of greys
 * gives the channels, and dark results are then mixed with white.
 */
#include "korvo/ui/render/palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "korvo/database/tables.h"

namespace KdRender {
namespace {

using Channels = std::array<double, 3>;  // red, green and blue, from 0 to 1

constexpr int kFirstOfWheel = 10, kFirstGrey = 250, kLastIndex = 255;
constexpr double kLeastBrightness = 0.33;

// Indexes 10 to 249 are 24 hues, each in five shades, each of them full and pale.
Channels wheelColor(int index) {
  constexpr double kShades[] = {1, 0.8, 0.6, 0.5, 0.3};
  const int hue = index / 10 - 1;
  const double value = kShades[index % 10 / 2], saturation = index % 2 ? 0.5 : 1;
  const auto channel = [&](int sextant) {
    // A step of hue is a quarter of a sextant. Index 30 has hue 2, so k is 5.5, 3.5 and 1.5 for
    // red, green and blue, which gives 1, 0.5 and 0.
    const double k = std::fmod(sextant + hue / 4.0, 6);
    return value * (1 - saturation * std::clamp(std::min(k, 4 - k), 0.0, 1.0));
  };
  return {channel(5), channel(3), channel(1)};
}

Channels trueColor(int index) {
  constexpr Channels kNamed[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0},       {0, 1, 1},         {0, 0, 1},
                                 {1, 0, 1}, {1, 1, 1}, {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
  if (index < kFirstOfWheel) return kNamed[index - 1];
  if (index < kFirstGrey) return wheelColor(index);
  const double grey = 0.2 + 0.16 * (index - kFirstGrey);
  return {grey, grey, grey};
}

}  // namespace

Rgb colorOfIndex(int index) {
  const auto color = trueColor(index >= 1 && index <= kLastIndex ? index : KdColor::White);
  const double brightness = 0.33 * color[0] + 0.62 * color[1] + 0.05 * color[2];
  // The weights above sum to 1, so this share of white lifts the brightness just to the least.
  // Index 5, blue, has 0.05 and takes 0.28 / 0.95, about 0.295: 0xff4b4bff.
  const double white = brightness < kLeastBrightness ? (kLeastBrightness - brightness) / (1 - brightness) : 0;
  Rgb rgb = 0xff;
  for (const double channel : color) rgb = rgb << 8 | static_cast<Rgb>(std::lround(255 * std::lerp(channel, 1, white)));
  return rgb;
}

}  // namespace KdRender
