// The outline of something that runs along the lines, such as a bridge or a platform.
#pragma once

#include <optional>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "korvo/geometry/curve.h"

// The part of a centre line between two distances, which may lie beyond its ends.
struct LineRange {
  KdGeCurve line;
  double from, to;
};

// What of the range lies on its line. None when nothing does.
std::optional<LineRange> ClipToLine(const LineRange& range);
// The range of `other` between the perpendiculars through the ends of this one. None unless both meet it.
std::optional<LineRange> RangeOpposite(const LineRange& range, const KdGeCurve& other);

struct OutlineEdge {
  LineRange range;
  Side side;
  double offset;
};

// Along `out` and back along `back`, square to the lines: corners at both ends of each straight and where the line
// bends, and chords that keep within a millimetre of the line's offset elsewhere. It stops where a line ends, and is
// empty when either edge lies off its line altogether.
std::vector<KdGePoint3d> ComputeOutline(const OutlineEdge& out, const OutlineEdge& back);
