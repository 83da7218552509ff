// The program's window: menus, document tabs, the canvas, the command line and the status bar.
#pragma once

#include <QMainWindow>
#include <QPointF>
#include <functional>
#include <memory>

#include "korvo/geometry/point.h"

class QLineEdit;

class KdUiMainWindow final : public QMainWindow {
 public:
  // `onQuit` is called once the user has chosen to quit and no command runs any more.
  explicit KdUiMainWindow(std::function<void()> onQuit);
  ~KdUiMainWindow() override;

  // The field into which commands and answers are typed. Key events are handled in it: Enter, Esc, and a blank, which
  // acts as Enter except at a text prompt. Text that is inserted whole keeps its blanks until Enter.
  QLineEdit& commandField() const;

  // It takes mouse events at fractional positions, also beyond its edges.
  QWidget& canvas() const;
  // Where a point of the current drawing lies in the canvas's coordinates.
  QPointF canvasPosition(const KdGePoint3d& point) const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Parts;
  std::unique_ptr<Parts> parts_;
};

// Null while there is none.
KdUiMainWindow* kduiMainWindow();
