// Anti-aliased filling of outlines. Coordinates are pixels with y running down, and pixel (0, 0) is the square from
// (0, 0) to (1, 1). They may be of any size: all is clipped in doubles before anything becomes an integer.
#pragma once

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace KdRender {

struct Pixel {
  double x = 0, y = 0;
};

inline constexpr int kOpaque = 255;

enum class FillRule { EvenOdd, NonZero };

// Rows of a picture, from `first` up to but not including `end`.
struct Rows {
  int first, end;
};

// Gathers the edges of closed outlines, and finds the exact area that they cover of each pixel. A cell holds by how
// much the coverage differs from that of its left neighbour, so one sum along each row gives the shape.
//
// A row's coverage depends only on the parts of the edges within it, so a coverage may keep cells for some rows of the
// picture alone: those rows come out exactly as in a coverage of the whole picture, and the others are left out.
class Coverage {
 public:
  void resize(int width, int height) { resize(width, height, {0, height}); }
  void resize(int width, int height, Rows kept);
  void addEdge(Pixel from, Pixel to);

  // Calls `run(y, x, count, coverage)` for all that is covered, and forgets the edges.
  template <class Run>
  void sweep(FillRule rule, const Run& run);

 private:
  struct Row {
    int first = std::numeric_limits<int>::max(), last = -1;
  };

  void addClippedEdge(Pixel top, Pixel bottom, float sign);
  void addWithinRow(int y, double left, double right, float rise);
  static int coverageOf(float winding, FillRule rule);
  Row& rowOf(int y) { return rows_[y - kept_.first]; }
  float* cellsOf(int y) { return &cells_[static_cast<std::size_t>(y - kept_.first) * (width_ + 2)]; }

  int width_ = 0, height_ = 0;
  Rows kept_{0, 0};
  std::size_t cellCount_ = 0;  // that the kept rows take, made on first use
  std::vector<float> cells_;
  std::vector<Row> rows_;
  Row touchedRows_;
};

template <class Run>
void Coverage::sweep(FillRule rule, const Run& run) {
  for (int y = touchedRows_.first; y <= touchedRows_.last; ++y) {
    const auto [first, last] = std::exchange(rowOf(y), {});
    float* cells = cellsOf(y);
    float winding = 0;
    for (int x = first, next; x <= last; x = next) {
      winding += std::exchange(cells[x], 0.0f);
      for (next = x + 1; next <= last && cells[next] == 0;) ++next;
      const int coverage = coverageOf(winding, rule);
      if (coverage > 0 && x < width_) run(y, x, std::min(next, width_) - x, coverage);
    }
  }
  touchedRows_ = {};
}

}  // namespace KdRender
