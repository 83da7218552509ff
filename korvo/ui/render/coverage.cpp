#include "korvo/ui/render/coverage.h"

#include <cmath>

namespace KdRender {

void Coverage::resize(int width, int height, Rows kept) {
  width_ = width;
  height_ = height;
  const int first = std::max(kept.first, 0), rows = std::max(std::min(kept.end, height) - first, 0);
  kept_ = {first, first + rows};
  cellCount_ = static_cast<std::size_t>(width + 2) * rows;
  rows_.resize(rows);
}

// What lies left of the picture still covers the rows it spans, so it is pressed flat against the border; the same on
// the right. The edge is clipped to the whole picture even when only some rows are kept, so that those get the very
// same numbers.
void Coverage::addEdge(Pixel from, Pixel to) {
  // Many pictures fill nothing, and need no cells. A sweep leaves every cell at zero, so those that are there serve for
  // any size.
  if (cells_.size() < cellCount_) cells_.resize(cellCount_);
  const float sign = from.y < to.y ? 1 : -1;
  if (sign < 0) std::swap(from, to);
  const double top = std::max(from.y, 0.0), bottom = std::min<double>(to.y, height_);
  const double slope = (to.x - from.x) / (to.y - from.y);
  if (!(top < bottom) || !std::isfinite(slope) || !std::isfinite(from.y)) return;

  const auto at = [&](double y) { return Pixel{std::clamp<double>(from.x + (y - from.y) * slope, 0, width_), y}; };
  if (slope == 0 || (std::min(from.x, to.x) >= 0 && std::max(from.x, to.x) <= width_))
    return addClippedEdge(at(top), at(bottom), sign);

  const auto crossing = [&](double x) { return std::clamp(from.y + (x - from.x) / slope, top, bottom); };
  const double nearSide = slope > 0 ? 0 : width_, farSide = width_ - nearSide;
  const double enters = crossing(nearSide), leaves = crossing(farSide);
  addClippedEdge({nearSide, top}, {nearSide, enters}, sign);
  addClippedEdge(at(enters), at(leaves), sign);
  addClippedEdge({farSide, leaves}, {farSide, bottom}, sign);
}

void Coverage::addClippedEdge(Pixel top, Pixel bottom, float sign) {
  if (!(top.y < bottom.y)) return;
  const int firstRow = std::max(static_cast<int>(top.y), kept_.first);
  const int lastRow = std::min(static_cast<int>(bottom.y), kept_.end - 1);
  if (firstRow > lastRow) return;
  touchedRows_ = {std::min(touchedRows_.first, firstRow), std::max(touchedRows_.last, lastRow)};
  const auto at = [&](double y) {
    return Pixel{std::clamp<double>(top.x + (bottom.x - top.x) * ((y - top.y) / (bottom.y - top.y)), 0, width_), y};
  };
  Pixel from = firstRow == static_cast<int>(top.y) ? top : at(firstRow);
  for (int row = firstRow; row <= lastRow; ++row) {
    const Pixel to = at(std::min<double>(row + 1, bottom.y));
    addWithinRow(row, std::min(from.x, to.x), std::max(from.x, to.x), sign * static_cast<float>(to.y - from.y));
    from = to;
  }
}

// The part of an edge in one pixel covers the trapezium to its right there, and its whole rise from the next pixel on.
void Coverage::addWithinRow(int y, double left, double right, float rise) {
  const int first = static_cast<int>(left), last = static_cast<int>(right);
  Row& row = rowOf(y);
  row = {std::min(row.first, first), std::max(row.last, last + 1)};
  float* cells = cellsOf(y);
  for (int x = first; x <= last; ++x) {
    const double from = std::max<double>(left, x), to = std::min<double>(right, x + 1);
    const double share = first == last ? rise : rise * (to - from) / (right - left);
    const double middle = (from + to) / 2 - x;
    cells[x] += static_cast<float>(share * (1 - middle));
    cells[x + 1] += static_cast<float>(share * middle);
  }
}

int Coverage::coverageOf(float winding, FillRule rule) {
  float area = std::abs(winding);
  if (area > 1) area = rule == FillRule::NonZero ? 1 : std::abs(area - 2 * std::round(area / 2));
  return static_cast<int>(area * kOpaque + 0.5f);
}

}  // namespace KdRender
