/*
 * Turns a line of text into pixels. Its origin and axes are projected once, then each character
 * near the picture goes either through a cached mask or straight into the raster as edges, which
 * the fill after them paints. Both ways trace contours with the same routine, into the raster or
 * into the scratch coverage a mask is swept from. The mask cache and that scratch are changed
 * without a lock, so one object serves one thread at a time.
 */
#include "korvo/ui/render/lettering.h"

#include "korvo/database/texts.h"
#include "korvo/desktop/text.h"

namespace KdRender {
namespace {

constexpr double kOverhang = 0.35;  // text heights by which a glyph may leave its place

// In pixels of text height.
constexpr double kSmallestLegible = 3.5, kLargestMask = 48;

constexpr int kGreekOpacity = 70;
constexpr double kAxisSteps = 4, kOriginSteps = 3;  // to a pixel
constexpr std::size_t kMostMasks = 20'000;

double lengthOf(Pixel v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Halves go up on both sides of zero: at 4 steps, 2.4 pixels give 10 and -2.4 give -10. A bare
// cast would cut towards zero instead.
int stepsOf(double pixels, double steps) { return static_cast<int>(std::floor(pixels * steps + 0.5)); }

}  // namespace

TextLine TextLine::of(const KdDbTextRun& run) {
  // The width factor stretches only the baseline: height 2 and factor 0.5 at no rotation give
  // along (1, 0) and up (0, 2).
  const auto onBaseline = KdGeVector3d::polar(run.rotation, run.height * run.widthFactor);
  const auto upright = KdGeVector3d::polar(run.rotation, run.height).left();
  return {.origin = {run.origin.x, run.origin.y},
          .along = {onBaseline.x, onBaseline.y},
          .up = {upright.x, upright.y},
          .advance = run.advance};
}

KdGeExtents TextLine::extents() const {
  return KdGeMatrix3d{.xAxis = along.vector(), .yAxis = up.vector(), .origin = origin.point()} *
         KdGeExtents{0, -kOverhang, advance, 1 + kOverhang};
}

KdGeExtents Lettering::Placement::operator()(const KdGeExtents& box) const {
  return KdGeMatrix3d{.xAxis = {along.x, along.y}, .yAxis = {up.x, up.y}, .origin = {origin.x, origin.y}} * box;
}

std::size_t Lettering::MaskHash::operator()(const MaskKey& key) const {
  std::size_t hash = 0;
  for (const int number : key) hash = hash * 1'000'003 + static_cast<std::size_t>(number);
  return hash;
}

void Lettering::addEdges(auto& target, const Glyph& glyph, const Placement& place) {
  // The remainder joins the last point to the first, and an empty contour never reaches it.
  for (const auto& contour : glyph.contours)
    for (std::size_t i = 0; i < contour.size(); ++i)
      target.addEdge(place(contour[i]), place(contour[(i + 1) % contour.size()]));
}

void Lettering::write(Raster& raster, const Projection& projection, const TextLine& line, std::string_view text,
                      Rgb color) {
  const Placement start{projection(line.origin.point()), projection(line.along.vector()), projection(line.up.vector())};
  const double height = lengthOf(start.up), size = std::max(height, lengthOf(start.along));
  // One NaN or infinity spoils the whole sum, so this single test keeps such values from the casts
  // to int further on.
  if (!std::isfinite(height + size + start.origin.x + start.origin.y)) return;
  if (height < kSmallestLegible) return greek(raster, start, line.advance, height, color);

  // Tested by origin alone, so the margin keeps glyphs that start outside but reach in. Skipped
  // ones have already moved the advance on.
  const auto near = raster.bounds().grownBy(3 * size);
  double advance = 0;
  for (const char32_t codePoint : kdutCodePoints(text)) {
    const Placement place{start(KdGePoint3d{advance, 0}), start.along, start.up};
    advance += kddbGlyphAdvance(codePoint);
    if (!near.contains({place.origin.x, place.origin.y})) continue;
    if (size <= kLargestMask) {
      stamp(raster, codePoint, place, color);
    } else {
      addEdges(raster, glyphOf(codePoint), place);
      raster.fill(FillRule::NonZero, color);
    }
  }
}

void Lettering::greek(Raster& raster, const Placement& place, double advance, double height, Rgb color) {
  // Rows lie about a pixel apart: a height of 2.6 gives three, at 1/6, 1/2 and 5/6 of it.
  const int rows = std::max(1, stepsOf(height, 1));
  for (int row = 0; row < rows; ++row) {
    const double y = (row + 0.5) / rows;
    raster.line(place(KdGePoint3d{0, y}), place(KdGePoint3d{advance, y}), color, kGreekOpacity);
  }
}

// Level and upright text is sharpest with its baseline and its top on borders between pixels.
void Lettering::stamp(Raster& raster, char32_t codePoint, const Placement& place, Rgb color) {
  const auto axis = [](double pixels) { return stepsOf(pixels, kAxisSteps) / kAxisSteps; };
  const auto offset = [](double pixels) { return stepsOf(pixels, kOriginSteps) / kOriginSteps; };
  Placement fitted{{offset(place.origin.x), offset(place.origin.y)},
                   {axis(place.along.x), axis(place.along.y)},
                   {axis(place.up.x), axis(place.up.y)}};
  if (std::abs(place.along.y) < 1e-3) {
    fitted.origin.y = stepsOf(place.origin.y, 1);
    fitted.up.y = stepsOf(place.up.y, 1);
  } else if (std::abs(place.along.x) < 1e-3) {
    fitted.origin.x = stepsOf(place.origin.x, 1);
    fitted.up.x = stepsOf(place.up.x, 1);
  }
  // Only the part within a pixel enters the key, so a letter shares its mask wherever it lands. An
  // x of -0.4 rounds to -1/3, which splits into pixel -1 and step 2 of 3.
  const double x = std::floor(fitted.origin.x), y = std::floor(fitted.origin.y);
  fitted.origin = {fitted.origin.x - x, fitted.origin.y - y};

  const MaskKey key{static_cast<int>(codePoint),
                    stepsOf(fitted.origin.x, kOriginSteps),
                    stepsOf(fitted.origin.y, kOriginSteps),
                    stepsOf(fitted.along.x, kAxisSteps),
                    stepsOf(fitted.along.y, kAxisSteps),
                    stepsOf(fitted.up.x, kAxisSteps),
                    stepsOf(fitted.up.y, kAxisSteps)};
  // Must come before the lookup, since clearing later would leave `mask` dangling.
  if (masks_.size() > kMostMasks) masks_.clear();
  const auto [mask, isNew] = masks_.try_emplace(key);
  // Made from the rounded placement, so it suits every placement with this key.
  if (isNew) mask->second = makeMask(glyphOf(codePoint), fitted);
  raster.stamp(mask->second, static_cast<int>(x), static_cast<int>(y), color);
}

Mask Lettering::makeMask(const Glyph& glyph, Placement place) {
  if (glyph.ink.isEmpty()) return {};
  const auto box = place(glyph.ink);
  // Relative to the origin's pixel, and often negative: ink from -0.4 to 6.2 gives left -1 and
  // width 8.
  Mask mask{.left = static_cast<int>(std::floor(box.minX)), .top = static_cast<int>(std::floor(box.minY))};
  mask.width = static_cast<int>(std::ceil(box.maxX)) - mask.left;
  mask.height = static_cast<int>(std::ceil(box.maxY)) - mask.top;
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);

  // Moves the ink's corner to the scratch's first pixel; stamping adds left and top back.
  place.origin = {place.origin.x - mask.left, place.origin.y - mask.top};
  coverage_.resize(mask.width, mask.height);
  addEdges(coverage_, glyph, place);
  coverage_.sweep(FillRule::NonZero, [&](int y, int x, int count, int coverage) {
    // Pixels that no span covers keep the zero from the resize.
    std::fill_n(&mask.coverage[y * mask.width + x], count, coverage);
  });
  return mask;
}

}  // namespace KdRender
