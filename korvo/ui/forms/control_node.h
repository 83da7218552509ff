// What stands behind a KdUiControl: a widget, its label and its handlers. Each kind of control overrides what it can
// do.
#pragma once

#include <QLabel>
#include <QString>
#include <memory>

#include "korvo/ui/form.h"

// While one lives, it is the program that changes the controls, and no handler is fired.
class KdUiFilling {
 public:
  KdUiFilling() { ++depth_; }
  ~KdUiFilling() { --depth_; }
  KdUiFilling(const KdUiFilling&) = delete;
  KdUiFilling& operator=(const KdUiFilling&) = delete;

  static bool isActive() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

class KdUiControlNode {
 public:
  explicit KdUiControlNode(QWidget* widget) : widget(widget) {}
  virtual ~KdUiControlNode() = default;

  virtual QString text() const { return {}; }
  virtual void setText(const QString&) {}
  virtual int index() const { return -1; }
  virtual void setIndex(int) {}
  virtual void setItems(const KdUiTexts&) {}
  virtual int itemCount() const { return 0; }
  virtual void setReadOnly(bool on) { widget->setEnabled(!on); }

  // The exchange with the bound variable.
  virtual void showValue() {}
  // What to tell the user when the control cannot be read.
  virtual std::optional<std::string> complaint() const { return {}; }
  virtual void storeValue() {}

  bool takesInput() const { return widget->isEnabled() && visible && !readOnly; }
  // For the widget's signals, whoever caused them.
  void changed();
  void addLeaveHandler(KdUiHandler handler);

  QWidget* const widget;
  QLabel* label = nullptr;
  KdUiRange range;
  bool visible = true, readOnly = false, edited = false;
  std::vector<KdUiHandler> changeHandlers;

 private:
  void focusMovedTo(QWidget* focus);

  std::vector<KdUiHandler> leaveHandlers_;
  bool holdsFocus_ = false;
};

// A control whose widget is a new W.
template <class W>
class KdUiWidgetNode : public KdUiControlNode {
 public:
  KdUiWidgetNode() : KdUiControlNode(new W) {}
  W& view() const { return *static_cast<W*>(widget); }
};

using KdUiControlNodePtr = std::unique_ptr<KdUiControlNode>;

KdUiControlNodePtr kduiMakeList(QSize size);
