#include "korvo/ui/render/painter.h"

#include "korvo/ui/render/outlines.h"

#include <array>

namespace KdRender {
namespace {

constexpr double kSpeck = 1.5;  // pixels of width plus height, below which a shape is one pixel
constexpr int kFaint = 90;

// Blocks can nest so as to show more than could ever be painted. Once a picture has taken this much work, counted in
// pixels, references show only their boxes. It is many times what a survey of 200,000 entities takes.
constexpr std::int64_t kMostWork = 100'000'000;
constexpr int kWorkPerShape = 16, kWorkPerItem = 4, kWorkPerBlock = 100;

}  // namespace

bool Painter::isExhausted() const { return work_ + raster_.work() > kMostWork; }

void Painter::paint(std::span<const Batch> batches, const KdGeMatrix3d& toPixels, const Inheritance* reference) {
  const auto projection = Projection::of(toPixels, raster_.bounds(), raster_.ownedBounds());
  if (!projection) return;
  work_ += kWorkPerBlock + std::ssize(batches);
  for (const auto& batch : batches) {
    if (!batch.box.intersects(projection->reached)) continue;
    work_ += std::ssize(batch.shapes);
    for (const auto& shape : batch.shapes) {
      if (!shape.box.intersects(projection->reached)) continue;
      const Look& look = batch.looks[shape.look];
      if (const auto inks = lists_.styles().resolve(look.style, reference))
        paintShape(batch, shape, {*projection, look, *inks, options_.highlighted ? kHighlight : inks->own.color});
    }
  }
}

void Painter::paintShape(const Batch& batch, const Shape& shape, const Brush& brush) {
  using enum Shape::Kind;
  if (shape.kind == Straights) {
    for (const auto& straight : std::span(batch.straights).subspan(shape.first, shape.count))
      if (const auto box = straight.box(); box.intersects(brush.projection.reached))
        paintStraight(straight, box, brush);
    return;
  }
  work_ += kWorkPerShape;
  if (shape.kind == Dot) return paintDot(brush.projection(shape.box.minPoint()), brush.color);
  // The entities of a block have colours and layers of their own, so even a tiny one is entered unless deeply nested.
  if (isSpeck(shape.box, brush.projection) && (shape.kind != Block || depth_ > 1))
    return raster_.point(brush.projection(shape.box.center()), brush.color, shape.kind == Text ? kFaint : kOpaque);

  work_ += std::int64_t{kWorkPerItem} * shape.count;
  switch (shape.kind) {
    case Fill:
      return fillLoops(raster_, brush.projection, std::span(batch.loops).subspan(shape.first, shape.count),
                       brush.color);
    case Text: {
      const auto& line = batch.texts[shape.first];
      work_ += line.length;
      return lettering_.write(raster_, brush.projection, line, line.textIn(batch.characters), brush.color);
    }
    case Block: {
      if (depth_ >= kMaxShownNesting || isExhausted()) return paintBox(shape.box, brush.projection, brush.color);
      const auto& [block, transform] = batch.insertions[shape.first];
      ++depth_;
      paint(lists_.definition(block).batches(), brush.projection.toPixels * transform, &brush.inks);
      --depth_;
      return;
    }
    default: {
      const auto numbers =
          std::span(batch.vertices).subspan(shape.first, shape.count * PathVertices::stride(shape.bulged));
      stroke(PathVertices{numbers, shape.bulged}, shape.kind == ClosedPath, brush);
    }
  }
}

// Just as a path of its two ends would be painted.
void Painter::paintStraight(const Straight& straight, const KdGeExtents& box, const Brush& brush) {
  work_ += kWorkPerShape;
  if (isSpeck(box, brush.projection)) return raster_.point(brush.projection(box.center()), brush.color);
  work_ += 2 * kWorkPerItem;
  const std::array<KdGeVertex, 2> ends{{{{straight.from.x, straight.from.y}}, {{straight.to.x, straight.to.y}}}};
  stroke(ends, false, brush);
}

template <class Vertices>
void Painter::stroke(const Vertices& vertices, bool closed, const Brush& brush) {
  strokePath(raster_, brush.projection, vertices, closed,
             {.color = brush.color,
              .width = brush.look.width,
              .dashes = brush.inks.own.dashes,
              .dashScale = brush.look.dashScale * options_.linetypeScale,
              .bold = options_.highlighted});
}

bool Painter::isSpeck(const KdGeExtents& box, const Projection& projection) {
  return (box.width() + box.height()) * projection.scale < kSpeck;
}

// A single pixel would be lost among the lines.
void Painter::paintDot(Pixel at, Rgb color) {
  raster_.point(at, color);
  for (const auto& [x, y] : {Pixel{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) raster_.point({at.x + x, at.y + y}, color, kFaint);
}

void Painter::paintBox(const KdGeExtents& box, const Projection& projection, Rgb color) {
  const KdGeVertex corners[] = {{box.minPoint()}, {{box.maxX, box.minY}}, {box.maxPoint()}, {{box.minX, box.maxY}}};
  strokePath(raster_, projection, corners, true, {.color = color});
}

}  // namespace KdRender
