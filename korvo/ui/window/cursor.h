#pragma once

#include <QRect>

#include "korvo/ui/renderer.h"

class QPainter;

// Paints what follows the mouse, as the editor's prompt calls for: the crosshair and its pick box, a rubber band or a
// selection window, and the snap marker.
void kduiPaintCursor(QPainter& painter, const KdUiViewport& viewport, QPointF mouse);
// Holds every pixel that it paints.
QRect kduiCursorBounds(const KdUiViewport& viewport, QPointF mouse);
