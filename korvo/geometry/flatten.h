// Takes a chain apart into segments, and a bulged segment into straight pieces, finely only where it matters. An arc is
// halved again and again without its centre, which stays exact and quick for a huge radius seen through a tiny box.
#pragma once

#include "korvo/geometry/curve.h"

// A box that is sure to hold the segment, and quicker to find than the exact one.
inline KdGeExtents kdgeRoughExtents(const KdGeVertex& from, const KdGePoint3d& to) {
  const auto chord = KdGeExtents::between(from.point, to);
  return chord.grownBy(std::abs(from.bulge) * (chord.width() + chord.height()) / 2);
}

// Calls `piece(from, to)` along the segment; `from` carries the bulge of the arc that the piece stands for. Within
// `box` the pieces stay within `tolerance` of the arc; elsewhere they only stay out of the box.
template <class Piece>
void kdgeFlatten(const KdGeVertex& from, const KdGePoint3d& to, const KdGeExtents& box, double tolerance,
                 const Piece& piece, int halvingsLeft = 40) {
  if (from.bulge == 0) return piece(from, to);
  const auto sagitta = (to - from.point).right() * (from.bulge / 2);
  const double height = std::sqrt(sagitta.x * sagitta.x + sagitta.y * sagitta.y);
  const bool curved = height > tolerance && std::isfinite(height);
  if (!curved || halvingsLeft == 0 || !kdgeRoughExtents(from, to).intersects(box)) return piece(from, to);

  // tan(a / 2) = tan(a) / (1 + sqrt(1 + tan²(a)))
  const double halfBulge = from.bulge / (1 + std::sqrt(1 + from.bulge * from.bulge));
  const auto middle = kdgeMidPoint(from.point, to) + KdGeVector3d{sagitta.x, sagitta.y};
  kdgeFlatten({from.point, halfBulge}, middle, box, tolerance, piece, halvingsLeft - 1);
  kdgeFlatten({middle, halfBulge}, to, box, tolerance, piece, halvingsLeft - 1);
}

// Calls `segment(from, to)` for each segment of a chain.
template <class Segment>
void kdgeForEachSegment(std::span<const KdGeVertex> vertices, bool closed, const Segment& segment) {
  for (std::size_t i = 1; i < vertices.size(); ++i) segment(vertices[i - 1], vertices[i].point);
  if (closed && !vertices.empty()) segment(vertices.back(), vertices.front().point);
}
