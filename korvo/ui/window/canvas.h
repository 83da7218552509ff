// The drawing area. It shows the active document's picture with the cursor over it, and hands the mouse to the editor.
#pragma once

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
  void followMouse(QPointF position);
  void endPan();
  void reportCursor() const;

  std::function<void(const KdGePoint3d&)> onCursor_;
  std::map<KdDbDatabase*, KdUiRenderer> renderers_;

  // The picture with the selection and the dragged entities: all that stays the same when only the crosshair moves.
  QImage frame_;
  bool frameIsStale_ = true;

  std::optional<QPointF> mouse_;
  QPointF pressedAt_;
  std::optional<KdGePoint3d> grabbed_;  // the point that a pan keeps under the mouse
};
