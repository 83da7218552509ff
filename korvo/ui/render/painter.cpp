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

// Of a path.
PathVertices verticesOf(const Batch& batch, const Shape& shape) {
  const std::span strokes(batch.strokes);
  if (!shape.packed) return {Strokes::numbersOf(strokes, shape, PathVertices::stride(shape.bulged)), shape.bulged};
  const auto packed =
      strokes.subspan(Strokes::countAt(shape) + 1, PathVertices::numbersFor(Strokes::countOf(strokes, shape)));
  return {packed, false, Xy{shape.box.minX, shape.box.minY}};
}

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
  if (shape.kind == Straights) return paintStraights(batch, shape, projection, inks, color);
  work_ += kWorkPerShape;
  if (shape.kind == Dot) return paintDot(projection(shape.box.minPoint()), color);
  // The entities of a block have colours and layers of their own, so even a tiny one is entered unless deeply nested.
  if (isSpeck(shape.box, projection) && (shape.kind != Block || depth_ > 1))
    return raster_.point(projection(shape.box.center()), color, shape.kind == Text ? kFaint : kOpaque);

  work_ += std::int64_t{kWorkPerItem} * itemsOf(batch, shape);
  switch (shape.kind) {
    case Fill: {
      const auto [first, count] = Strokes::loopsOf(batch.strokes, shape);
      return fillLoops(raster_, projection, std::span(batch.loops).subspan(first, count), color);
    }
    case Text: {
      const auto text = batch.charactersOf(shape.first);
      work_ += std::ssize(text);
      return lettering_.write(raster_, projection, batch.lineOf(shape.first), text, color);
    }
    case Block: {
      if (depth_ >= kMaxShownNesting || isExhausted()) return paintBox(shape.box, projection, color);
      const auto& [block, transform] = batch.insertions[shape.first];
      ++depth_;
      paint(lists_.definition(block).batches(), projection.toPixels * transform, &inks);
      --depth_;
      return;
    }
    case Straight: {
      const auto ends = Strokes::endsOf(shape);
      return strokePath(raster_, projection, PathVertices{ends}, false, penOf(batch, shape, inks, color));
    }
    default:
      strokePath(raster_, projection, verticesOf(batch, shape), shape.kind == ClosedPath,
                 penOf(batch, shape, inks, color));
  }
}

// Each just as a path of its two ends would be painted.
void Painter::paintStraights(const Batch& batch, const Shape& shape, const Projection& projection,
                             const Inheritance& inks, Rgb color) {
  const auto numbers = Strokes::numbersOf(batch.strokes, shape, Strokes::kPerStraight);
  std::optional<Pen> pen;  // most straights of a view far out are single pixels, which need none
  for (std::size_t i = 0; i < numbers.size(); i += Strokes::kPerStraight) {
    const auto ends = numbers.subspan(i, Strokes::kPerStraight);
    const auto box = KdGeExtents::between({ends[0], ends[1]}, {ends[2], ends[3]});
    if (!box.intersects(projection.reached)) continue;
    work_ += kWorkPerShape;
    if (isSpeck(box, projection)) {
      raster_.point(projection(box.center()), color);
    } else {
      work_ += 2 * kWorkPerItem;
      if (!pen) pen = penOf(batch, shape, inks, color);
      strokePath(raster_, projection, PathVertices{ends}, false, *pen);
    }
  }
}

// Vertices, loops or ends.
std::size_t Painter::itemsOf(const Batch& batch, const Shape& shape) {
  using enum Shape::Kind;
  switch (shape.kind) {
    case OpenPath:
    case ClosedPath: return Strokes::countOf(batch.strokes, shape);
    case Fill: return Strokes::loopsOf(batch.strokes, shape).second;
    case Straight: return 2;
    default: return 1;
  }
}

Pen Painter::penOf(const Batch& batch, const Shape& shape, const Inheritance& inks, Rgb color) const {
  const auto [width, dashScale] = Strokes::penOf(batch.strokes, shape);
  return {.color = color,
          .width = width,
          .dashes = inks.own.dashes,
          .dashScale = dashScale * options_.linetypeScale,
          .bold = options_.highlighted};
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
  const double corners[] = {box.minX, box.minY, box.maxX, box.minY, box.maxX, box.maxY, box.minX, box.maxY};
  strokePath(raster_, projection, PathVertices{corners}, true, {.color = color});
}

}  // namespace KdRender
