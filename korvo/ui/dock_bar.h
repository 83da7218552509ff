#pragma once

#include <memory>
#include <string>

class CKfUiBaseDialog;
class QWidget;

enum class KdUiDockSide { Left, Right };

// A bar at an edge of the main window, which the user may move, float and close. Its place is remembered from run to
// run under its tool id and title. It starts hidden, and destroying it removes it from the window.
class CKdUiDockControlBar {
 public:
  CKdUiDockControlBar(const std::string& title, const std::string& toolId);
  virtual ~CKdUiDockControlBar();

  // The panel stays its owner's. It scrolls when the bar is too small for it.
  void setPanel(CKfUiBaseDialog& panel);

  // Docks a bar that floats or stands elsewhere; a width of 0 keeps the one it has.
  void dock(KdUiDockSide side, int width = 0);
  // Neither takes the keyboard focus.
  void setVisible(bool visible);
  bool isVisible() const;

  QWidget* widget() const;

 protected:
  // Called from the event loop once the size has settled, so it may dock the bar anew.
  virtual void SizeChanged(int /*width*/, int /*height*/, bool /*floating*/) {}
  // False keeps the bar open.
  virtual bool OnClosing() { return true; }

 private:
  class Dock;
  std::unique_ptr<Dock> dock_;
};
