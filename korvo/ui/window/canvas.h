// The drawing area. It shows the active document's picture with the cursor over it, and hands the mouse to the editor.
#pragma once

#include <QRegion>
#include <QWidget>
#include <functional>
#include <map>

#include "korvo/editor/documents.h"
#include "korvo/ui/renderer.h"

class KdUiCanvas final : public QWidget, private KdApDocManagerReactor, private KdDbDatabaseReactor {
 public:
  // `onCursor` hears where the cursor stands in the drawing.
  explicit KdUiCanvas(std::function<void(const KdGePoint3d&)> onCursor);
  ~KdUiCanvas() override;

  // The selection, the drag or the snap may have changed.
  void refresh();

  // In the widget's own coordinates.
  KdUiViewport viewport() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void documentToBeDestroyed(KdApDocument& document) override;
  void objectChanged(KdDbObjectId id, KdDbObjectId ownerId) override;

  KdUiRenderer& rendererOf(KdDbDatabase& database);
  void composeFrame();
  void composeFrameIn(QImage& pixels);
  std::optional<QImage> windowPixels(QPainter& painter);
  void paintInWindow(QImage& pixels, const QRegion& region);
  void updateCursor();
  void followMouse(QPointF position);
  void endPan();
  void reportCursor() const;

  std::function<void(const KdGePoint3d&)> onCursor_;
  std::map<KdDbDatabase*, KdUiRenderer> renderers_;

  // The picture with the selection and the dragged entities: all that stays the same when only the crosshair moves.
  QImage frame_;
  bool frameIsStale_ = true;

  // Where the window's own pixels allow, the frame is painted there, and the canvas keeps no copy of it: only of what
  // the cursor covers, which it puts back when the cursor moves. Qt keeps those pixels, wherever it moves them, and
  // asks for any that it loses.
  struct Frame {
    const KdApDocument* document;
    KdGePoint3d center;
    double height;
    QSize size;
    double linetypeScale;
    KdDbObjectIdArray selected, dragged;
    KdGeMatrix3d dragShown;
    bool operator==(const Frame&) const = default;
  };
  Frame frameNow(QSize pixels) const;
  std::optional<Frame> shown_;  // in the window's pixels
  bool shownIsStale_ = true;    // the drawing's objects have changed since
  QRect cursorBounds_;          // of the cursor shown there, in the widget's coordinates
  QImage underCursor_;          // the frame's pixels there
  QPoint underCursorAt_;        // in those pixels
  QRegion cursorDirty_;         // asked to be painted again for the cursor's sake alone

  std::optional<QPointF> mouse_;
  QPointF pressedAt_;
  std::optional<KdGePoint3d> grabbed_;  // the point that a pan keeps under the mouse
};
