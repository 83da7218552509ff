#include "korvo/ui/render/raster.h"

#include <array>
#include <tuple>

namespace KdRender {
namespace {

constexpr int kWhole = 256;
constexpr int kFractionBits = 16;
constexpr double kLevel = 0.01;  // pixels by which a line that counts as level or upright may stray
// Pixels by which what a shape paints may stray beyond its box: the arms of a dot, the shading of a line's edge, a
// glyph fitted to the pixels. Generously.
constexpr double kStray = 8;

// The screen's response is not linear: a line shared evenly between two pixels would look dimmer than one that hits a
// pixel squarely. Indexed by coverage; in 256ths.
const auto kWeights = [] {
  constexpr double kGamma = 1.4;
  std::array<std::uint16_t, kOpaque + 1> weights{};
  for (int i = 0; i <= kOpaque; ++i)
    weights[i] = static_cast<std::uint16_t>(std::lround(kWhole * std::pow(i / double{kOpaque}, 1 / kGamma)));
  return weights;
}();

// Red and blue are mixed in one multiplication.
inline void blend(Rgb& pixel, Rgb color, int coverage) {
  const Rgb weight = kWeights[coverage], rest = kWhole - weight;
  const Rgb redBlue = ((color & 0xff00ff) * weight + (pixel & 0xff00ff) * rest) >> 8 & 0xff00ff;
  const Rgb green = ((color & 0xff00) * weight + (pixel & 0xff00) * rest) >> 8 & 0xff00;
  pixel = 0xff000000 | redBlue | green;
}

// For numbers above -4.
inline int floorOf(double value) { return static_cast<int>(value + 4) - 4; }

}  // namespace

std::optional<Stretch> clipStraight(const KdGePoint3d& from, const KdGePoint3d& to, const KdGeExtents& box) {
  if (box.contains(from) && box.contains(to)) return Stretch{};
  if (!KdGeExtents::between(from, to).intersects(box)) return std::nullopt;
  if (!std::isfinite(to.x - from.x) || !std::isfinite(to.y - from.y)) return std::nullopt;
  Stretch inside;
  const auto narrow = [&](double start, double change, double low, double high) {
    if (change == 0) return;
    const double a = (low - start) / change, b = (high - start) / change;
    inside = {std::max(inside.start, std::min(a, b)), std::min(inside.end, std::max(a, b))};
  };
  narrow(from.x, to.x - from.x, box.minX, box.maxX);
  narrow(from.y, to.y - from.y, box.minY, box.maxY);
  return inside.start <= inside.end ? std::optional(inside) : std::nullopt;
}

Raster::Raster(Pixels pixels, Coverage& coverage) : Raster(pixels, coverage, {0, pixels.height}) {}

Raster::Raster(Pixels pixels, Coverage& coverage, Rows owned)
    : pixels_(pixels.first),
      width_(pixels.width),
      height_(pixels.height),
      stride_(pixels.stride),
      owned_{std::max(owned.first, 0), std::min(owned.end, height_)},
      bounds_(KdGeExtents::between({}, {1.0 * width_, 1.0 * height_}).grownBy(1)),
      coverage_(coverage) {
  coverage.resize(width_, height_, owned_);
}

KdGeExtents Raster::ownedBounds() const {
  if (owned_.first == 0 && owned_.end == height_) return bounds_;
  return {bounds_.minX, std::max(bounds_.minY, owned_.first - kStray), bounds_.maxX,
          std::min(bounds_.maxY, owned_.end + kStray)};
}

void Raster::point(Pixel at, Rgb color, int opacity) {
  if (at.x >= 0 && at.x < width_ && at.y >= owned_.first && at.y < owned_.end)
    blend(pixels_[static_cast<std::ptrdiff_t>(at.y) * stride_ + static_cast<int>(at.x)], color, opacity);
}

void Raster::line(Pixel from, Pixel to, Rgb color, int opacity) {
  if (!bounds_.contains({from.x, from.y}) || !bounds_.contains({to.x, to.y})) {
    const auto inside = clipStraight({from.x, from.y}, {to.x, to.y}, bounds_);
    if (!inside) return;
    // Rounding can leave the cut of a very long line outside.
    const auto at = [&](double t) {
      return Pixel{std::clamp(from.x + (to.x - from.x) * t, bounds_.minX, bounds_.maxX),
                   std::clamp(from.y + (to.y - from.y) * t, bounds_.minY, bounds_.maxY)};
    };
    std::tie(from, to) = std::pair(at(inside->start), at(inside->end));
  }
  const Axis across{width_, 1, 0, width_}, down{height_, stride_, owned_.first, owned_.end};
  if (std::abs(to.x - from.x) >= std::abs(to.y - from.y))
    walk(from, to, across, down, color, opacity);
  else
    walk({from.y, from.x}, {to.y, to.x}, down, across, color, opacity);
}

// Here x is along the major axis. A line takes the steps whose centres it passes, so that the pieces of a curve
// neither overlap nor leave gaps; a level one takes its end pixels too, which closes corners.
void Raster::walk(Pixel from, Pixel to, Axis major, Axis minor, Rgb color, int opacity) {
  if (from.x > to.x) std::swap(from, to);
  if (from.x == to.x) return;
  const bool level = std::abs(to.y - from.y) < kLevel;
  const int first = std::max(floorOf(level ? from.x : from.x + 0.5), 0);
  const int last = std::min(floorOf(level ? to.x : to.x - 0.5), major.size - 1);
  const double slope = level ? 0 : (to.y - from.y) / (to.x - from.x);
  const double start = level ? floorOf(from.y) : from.y + (first + 0.5 - from.x) * slope - 0.5;

  work_ += 2 * std::max(last - first, 0);

  const auto step = static_cast<std::int64_t>(slope * (1 << kFractionBits));
  const int firstOwned = std::max(first, major.first), lastOwned = std::min(last, major.end - 1);
  auto y = static_cast<std::int64_t>(start * (1 << kFractionBits)) + (firstOwned - first) * step;
  for (int x = firstOwned; x <= lastOwned; ++x, y += step) {
    const int row = static_cast<int>(y >> kFractionBits);
    const int lower = static_cast<int>((y & ((1 << kFractionBits) - 1)) * opacity >> kFractionBits);
    const int index = x * major.stride + row * minor.stride;
    if (row >= minor.first && row < minor.end) blend(pixels_[index], color, opacity - lower);
    if (row + 1 >= minor.first && row + 1 < minor.end) blend(pixels_[index + minor.stride], color, lower);
  }
}

void Raster::stamp(const Mask& mask, int x, int y, Rgb color) {
  const int left = x + mask.left, top = y + mask.top;
  const int firstColumn = std::max(0, -left), endColumn = std::min(mask.width, width_ - left);
  for (int row = std::max(0, owned_.first - top); row < std::min(mask.height, owned_.end - top); ++row)
    for (int column = firstColumn; column < endColumn; ++column)
      blend(pixels_[(top + row) * stride_ + left + column], color, mask.coverage[row * mask.width + column]);
  work_ += std::ssize(mask.coverage);
}

void Raster::addEdge(Pixel from, Pixel to) {
  coverage_.addEdge(from, to);
  work_ += 4 + static_cast<int>(std::min<double>(height_, std::abs(to.y - from.y)));
}

void Raster::fill(FillRule rule, Rgb color) {
  coverage_.sweep(rule, [&](int y, int x, int count, int coverage) {
    work_ += 1 + count / 4;
    Rgb* run = pixels_ + y * stride_ + x;
    if (coverage == kOpaque)
      std::fill_n(run, count, color);
    else
      std::for_each_n(run, count, [&](Rgb& pixel) { blend(pixel, color, coverage); });
  });
}

}  // namespace KdRender
