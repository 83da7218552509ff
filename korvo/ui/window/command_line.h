// The command line below the canvas: what has been printed, the prompt, the field, and the names it could complete to.
#pragma once

#include <QWidget>

#include "korvo/editor/output.h"
#include "korvo/ui/window/command_field.h"

class QLabel;
class QPlainTextEdit;

class KdUiCommandLine final : public QWidget, private KdEdListener {
 public:
  KdUiCommandLine();

  KdUiCommandField& field() const { return *field_; }
  // Shows the editor's prompt.
  void refresh();

 private:
  void printed(std::string_view text) override;
  void showPrinted();
  void showCompletions();

  QPlainTextEdit* log_;
  QLabel* prompt_;
  KdUiCommandField* field_;
  QLabel* completions_;
  std::string unshown_;
  bool owesLineFeed_ = false;
};
