#include "korvo/ui/window/cursor.h"

#include <QPainter>

#include "korvo/editor/interpreter.h"
#include "korvo/editor/view.h"

namespace {

constexpr double kCrosshairArm = 45, kMarkerReach = 6;  // pixels
constexpr QColor kCursorColor{235, 235, 235}, kBandColor{255, 190, 70}, kMarkerColor{60, 230, 90};
constexpr QColor kInsideFill{60, 120, 255, 60}, kCrossingFill{60, 220, 110, 55};

QRectF squareAround(QPointF center, double reach) {
  return {center - QPointF(reach, reach), center + QPointF(reach, reach)};
}

// At a close zoom a base point lies millions of pixels away, too far for the painter's arithmetic. This brings it
// nearer, in its own direction, while keeping it out of sight.
QPointF withinReach(QPointF point, QPointF from, QSize canvas) {
  const double reach = 4.0 * (canvas.width() + canvas.height());
  const double distance = (point - from).manhattanLength();
  return distance <= reach ? point : from + (point - from) * (reach / distance);
}

// Paints the parts of a cursor, or only takes in where they lie.
class Strokes {
 public:
  explicit Strokes(QPainter* painter) : painter_(painter) {}

  void line(QPointF from, QPointF to, const QPen& pen) {
    add(QRectF(from, to).normalized(), pen);
    if (!painter_) return;
    painter_->setPen(pen);
    painter_->drawLine(from, to);
  }
  void rect(const QRectF& box, const QPen& pen) {
    add(box, pen);
    if (!painter_) return;
    painter_->setPen(pen);
    painter_->drawRect(box);
  }
  void fill(const QRectF& box, const QColor& color) {
    add(box, {});
    if (painter_) painter_->fillRect(box, color);
  }
  QRect bounds() const { return bounds_.toAlignedRect(); }

 private:
  // Generously: a pen paints on both sides of its line, and a corner beyond.
  void add(const QRectF& box, const QPen& pen) {
    const double margin = 1 + std::max(1.0, pen.widthF());
    bounds_ |= box.adjusted(-margin, -margin, margin, margin);
  }

  QPainter* painter_;
  QRectF bounds_;
};

void paintCrosshair(Strokes& strokes, QPointF at, bool withArms, bool withPickBox) {
  if (withArms) {
    strokes.line(at - QPointF(kCrosshairArm, 0), at + QPointF(kCrosshairArm, 0), kCursorColor);
    strokes.line(at - QPointF(0, kCrosshairArm), at + QPointF(0, kCrosshairArm), kCursorColor);
  }
  if (withPickBox) strokes.rect(squareAround(at, kPickReachPixels), kCursorColor);
}

void paintWindow(Strokes& strokes, QSize canvas, QPointF corner, QPointF mouse, bool selects) {
  const auto box = QRectF(corner, mouse).normalized() & QRectF({}, canvas).adjusted(-2, -2, 2, 2);
  const bool crossing = selects && mouse.x() < corner.x();
  if (selects) strokes.fill(box, crossing ? kCrossingFill : kInsideFill);
  strokes.rect(box, QPen(kCursorColor, 1, crossing ? Qt::DashLine : Qt::SolidLine));
}

// A square for an end, a cross for an intersection, an hourglass for the nearest point.
void paintSnapMarker(Strokes& strokes, QPointF at, int mode) {
  const auto box = squareAround(at, kMarkerReach);
  const QPen pen(kMarkerColor, 2);
  if (mode == KdSnap::End) return strokes.rect(box, pen);
  strokes.line(box.topLeft(), box.bottomRight(), pen);
  strokes.line(box.topRight(), box.bottomLeft(), pen);
  if (mode == KdSnap::Intersection) return;
  strokes.line(box.topLeft(), box.topRight(), pen);
  strokes.line(box.bottomLeft(), box.bottomRight(), pen);
}

void paintCursor(Strokes& strokes, const KdUiViewport& viewport, QPointF mouse) {
  using Kind = KdEdPrompt::Kind;
  auto& interpreter = kdedInterpreter();
  const auto* prompt = interpreter.prompt();
  const auto snap = interpreter.snap();
  const auto target = snap ? viewport.toPixel(snap->point) : mouse;

  if (const auto& corner = interpreter.selection().corner()) {
    paintWindow(strokes, viewport.size, viewport.toPixel(*corner), mouse, true);
  } else if (prompt && prompt->base && prompt->kind == Kind::Corner) {
    paintWindow(strokes, viewport.size, viewport.toPixel(*prompt->base), mouse, false);
  } else if (prompt && prompt->base) {
    strokes.line(target, withinReach(viewport.toPixel(*prompt->base), target, viewport.size),
                 QPen(kBandColor, 1, Qt::DashLine));
  }
  const bool picks = prompt && prompt->kind == Kind::Pick;
  paintCrosshair(strokes, mouse, !picks, picks || !prompt);
  if (snap) paintSnapMarker(strokes, target, snap->mode);
}

}  // namespace

void kduiPaintCursor(QPainter& painter, const KdUiViewport& viewport, QPointF mouse) {
  Strokes strokes(&painter);
  paintCursor(strokes, viewport, mouse);
}

QRect kduiCursorBounds(const KdUiViewport& viewport, QPointF mouse) {
  Strokes strokes(nullptr);
  paintCursor(strokes, viewport, mouse);
  return strokes.bounds();
}
