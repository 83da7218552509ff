/*
 * Turns keys into lines and events for the interpreter, and keeps the state behind history and
 * completion. Tab is caught before the ordinary key handling, which drops the offered names at
 * each key, so only Tabs in a row walk through one list.
 */
#include "korvo/ui/window/command_field.h"

#include <QKeyEvent>

#include "korvo/editor/interpreter.h"

namespace {

void postLine(std::string text) { kdedInterpreter().post({.kind = KdEdEvent::Kind::Line, .text = std::move(text)}); }

bool isAtTextPrompt() {
  const auto* prompt = kdedInterpreter().prompt();
  return prompt && prompt->kind == KdEdPrompt::Kind::Text;
}

bool hasIdleSelection() { return kdedInterpreter().isIdle() && !kdedInterpreter().selection().ids().empty(); }

}  // namespace

void kduiEnterOrRepeat() { postLine(kdedInterpreter().isIdle() ? kdedInterpreter().lastCommand() : ""); }

QStringList KdUiCommandField::completions() const {
  if (text().isEmpty() || kdedInterpreter().isInCommand()) return {};
  // Once Tab has put a name in the field, the list stays as it was instead of shrinking to what
  // matches that name.
  if (offered_.contains(text())) return offered_;
  QStringList beginning, containing;
  for (const auto& command : kdedCommandStack().commands()) {
    const auto name = QString::fromStdString(command.globalName);
    if (const auto place = name.indexOf(text(), 0, Qt::CaseInsensitive); place >= 0)
      (place == 0 ? beginning : containing).append(name);
  }
  beginning.sort(Qt::CaseInsensitive);
  containing.sort(Qt::CaseInsensitive);
  return beginning + containing;
}

bool KdUiCommandField::event(QEvent* event) {
  // Returning false leaves the key unclaimed for the window's shortcuts; QLineEdit would take it
  // for its own undo.
  if (event->type() == QEvent::ShortcutOverride) {
    // With nothing typed, the keys for undo and redo are meant for the drawing.
    if (text().isEmpty()) return false;
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    complete();
    return true;
  }
  return QLineEdit::event(event);
}

void KdUiCommandField::keyPressEvent(QKeyEvent* event) {
  offered_.clear();
  switch (event->key()) {
    case Qt::Key_Space:
      // In a text prompt a blank is part of the answer and is typed; elsewhere it acts as Enter.
      if (isAtTextPrompt()) break;
      [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter: return text().isEmpty() ? kduiEnterOrRepeat() : submit();
    case Qt::Key_Escape: clear(); return kdedInterpreter().post({.kind = KdEdEvent::Kind::Escape});
    case Qt::Key_Up: return recall(-1);
    case Qt::Key_Down: return recall(1);
    case Qt::Key_Delete:
      if (text().isEmpty() && hasIdleSelection()) return postLine("ERASE");
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void KdUiCommandField::submit() {
  const auto line = text();
  if (!line.isEmpty() && (history_.isEmpty() || history_.back() != line)) history_.append(line);
  recalled_ = history_.size();
  setText({});
  postLine(line.toStdString());
}

void KdUiCommandField::recall(int step) {
  // The position one past the end gives an empty line. With three entries, Up from there shows the
  // third, and Down returns to the empty field.
  recalled_ = std::clamp<qsizetype>(recalled_ + step, 0, history_.size());
  setText(history_.value(recalled_));
}

void KdUiCommandField::complete() {
  // Text that is not in the list gives -1 + 1 = 0, the first name; after the last of two, 2 % 2
  // wraps to 0. The old list must be searched before it is replaced.
  const auto next = offered_.indexOf(text()) + 1;
  offered_ = completions();
  if (!offered_.isEmpty()) setText(offered_[next % offered_.size()]);
}
