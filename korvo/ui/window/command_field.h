// The field of the command line: Enter and Esc, the history under Up and Down, and completion under Tab.
#pragma once

#include <QLineEdit>
#include <QStringList>

class KdUiCommandField final : public QLineEdit {
 public:
  // The names of the commands that the text could become, those that begin with it first. None at a prompt.
  QStringList completions() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void submit();
  void recall(int step);
  void complete();

  QStringList history_;
  qsizetype recalled_ = 0;  // history_.size() while a new line is being typed
  QStringList offered_;     // what Tab goes through
};

// What Enter, a blank or the right mouse button does on an empty line: Enter at a prompt, else the last command again.
void kduiEnterOrRepeat();
