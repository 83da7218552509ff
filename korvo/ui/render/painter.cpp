#include "korvo/ui/render/painter.h"

#include "korvo/ui/render/outlines.h"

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
      if (const auto inks = lists_.styles().resolve(shape.style, reference))
        paintShape(batch, shape, *projection, *inks);
    }
  }
}

void Painter::paintShape(const Batch& batch, const Shape& shape, const Projection& projection,
                         const Inheritance& inks) {
  using enum Shape::Kind;
  const Rgb color = options_.highlighted ? kHighlight : inks.own.color;
  work_ += kWorkPerShape;
  const double size = (shape.box.width() + shape.box.height()) * projection.scale;
  if (shape.kind == Dot) return paintDot(projection(shape.box.minPoint()), color);
  // The entities of a block have colours and layers of their own, so even a tiny one is entered unless deeply nested.
  if (size < kSpeck && (shape.kind != Block || depth_ > 1))
    return raster_.point(projection(shape.box.center()), color, shape.kind == Text ? kFaint : kOpaque);

  work_ += std::int64_t{kWorkPerItem} * shape.count;
  switch (shape.kind) {
    case Fill: return fillLoops(raster_, projection, std::span(batch.loops).subspan(shape.first, shape.count), color);
    case Text:
      work_ += std::ssize(batch.texts[shape.first].text);
      return lettering_.write(raster_, projection, batch.texts[shape.first], color);
    case Block: {
      if (depth_ >= kMaxShownNesting || isExhausted()) return paintBox(shape.box, projection, color);
      const auto& [block, transform] = batch.insertions[shape.first];
      ++depth_;
      paint(lists_.definition(block).batches(), projection.toPixels * transform, &inks);
      --depth_;
      return;
    }
    default:
      strokePath(raster_, projection, std::span(batch.vertices).subspan(shape.first, shape.count),
                 shape.kind == ClosedPath,
                 {.color = color,
                  .width = shape.width,
                  .dashes = inks.own.dashes,
                  .dashScale = shape.dashScale * options_.linetypeScale,
                  .bold = options_.highlighted});
  }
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
