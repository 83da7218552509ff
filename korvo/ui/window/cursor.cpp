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

void paintCrosshair(QPainter& painter, QPointF at, bool withArms, bool withPickBox) {
  painter.setPen(kCursorColor);
  if (withArms) {
    painter.drawLine(at - QPointF(kCrosshairArm, 0), at + QPointF(kCrosshairArm, 0));
    painter.drawLine(at - QPointF(0, kCrosshairArm), at + QPointF(0, kCrosshairArm));
  }
  if (withPickBox) painter.drawRect(squareAround(at, kPickReachPixels));
}

void paintWindow(QPainter& painter, QPointF corner, QPointF mouse, bool selects) {
  const auto box = QRectF(corner, mouse).normalized() & QRectF(painter.window()).adjusted(-2, -2, 2, 2);
  const bool crossing = selects && mouse.x() < corner.x();
  if (selects) painter.fillRect(box, crossing ? kCrossingFill : kInsideFill);
  painter.setPen(QPen(kCursorColor, 1, crossing ? Qt::DashLine : Qt::SolidLine));
  painter.drawRect(box);
}

// A square for an end, a cross for an intersection, an hourglass for the nearest point.
void paintSnapMarker(QPainter& painter, QPointF at, int mode) {
  const auto box = squareAround(at, kMarkerReach);
  painter.setPen(QPen(kMarkerColor, 2));
  if (mode == KdSnap::End) return painter.drawRect(box);
  painter.drawLine(box.topLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomLeft());
  if (mode == KdSnap::Intersection) return;
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.bottomLeft(), box.bottomRight());
}

}  // namespace

void kduiPaintCursor(QPainter& painter, const KdUiViewport& viewport, QPointF mouse) {
  using Kind = KdEdPrompt::Kind;
  auto& interpreter = kdedInterpreter();
  const auto* prompt = interpreter.prompt();
  const auto snap = interpreter.snap();
  const auto target = snap ? viewport.toPixel(snap->point) : mouse;

  if (const auto& corner = interpreter.selection().corner()) {
    paintWindow(painter, viewport.toPixel(*corner), mouse, true);
  } else if (prompt && prompt->base && prompt->kind == Kind::Corner) {
    paintWindow(painter, viewport.toPixel(*prompt->base), mouse, false);
  } else if (prompt && prompt->base) {
    painter.setPen(QPen(kBandColor, 1, Qt::DashLine));
    painter.drawLine(target, withinReach(viewport.toPixel(*prompt->base), target, viewport.size));
  }
  const bool picks = prompt && prompt->kind == Kind::Pick;
  paintCrosshair(painter, mouse, !picks, picks || !prompt);
  if (snap) paintSnapMarker(painter, target, snap->mode);
}
