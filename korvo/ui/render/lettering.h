// Text at every size: a faint bar while it is too small to read, then glyphs stamped from masks that are made once,
// and at last glyphs filled like any other area.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "korvo/database/entity.h"
#include "korvo/ui/render/font.h"
#include "korvo/ui/render/projection.h"
#include "korvo/ui/render/raster.h"

namespace KdRender {

// Where a line of text lies, and how large it is.
struct TextLine {
  static TextLine of(const KdDbTextRun& run);
  // Takes in descenders and accents.
  KdGeExtents extents() const;

  Xy origin;
  Xy along, up;        // what one text height comes to in each direction
  double advance = 0;  // in text heights
};

class Lettering {
 public:
  void write(Raster& raster, const Projection& projection, const TextLine& line, std::string_view text, Rgb color);

 private:
  // From a glyph's coordinates to pixels.
  struct Placement {
    Pixel origin, along, up;

    Pixel operator()(const KdGePoint3d& p) const {
      return {origin.x + along.x * p.x + up.x * p.y, origin.y + along.y * p.x + up.y * p.y};
    }
    KdGeExtents operator()(const KdGeExtents& box) const;
  };

  // A character, and its placement within a pixel in small whole steps.
  using MaskKey = std::array<int, 7>;
  struct MaskHash {
    std::size_t operator()(const MaskKey& key) const;
  };

  static void greek(Raster& raster, const Placement& place, double advance, double height, Rgb color);
  static void addEdges(auto& target, const Glyph& glyph, const Placement& place);
  void stamp(Raster& raster, char32_t codePoint, const Placement& place, Rgb color);
  Mask makeMask(const Glyph& glyph, Placement place);

  std::unordered_map<MaskKey, Mask, MaskHash> masks_;
  Coverage coverage_;
};

}  // namespace KdRender
