/*
 * Plays a user's part on Qt widgets by sending them mouse and key events, so that their own
 * handlers and signals run as they would for a person; chooseFile() is the exception and sets the
 * name directly. set() and editCell() share enter(), which picks the way of entry by the control's
 * type, and clicks end in sendMouse(), with positions in the receiving widget's own coordinates.
 * An event may destroy its receiver, so pressAndRelease(), set() and editCell() hold it in a
 * QPointer.
 */
#include "korvo/app/script/gestures.h"

#include <fmt/format.h>

#include <QtTest/qtestkeyboard.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "korvo/app/script/lines.h"

namespace gesture {
namespace {

constexpr QPointF kOutside(-1, -1);

// Qt Test rounds positions to whole pixels, which are too coarse for points of a drawing.
void sendMouse(QWidget& widget, QEvent::Type type, QPointF position) {
  // One is the button that changed, the other what is down afterwards: a press has left and left,
  // a release left and none, a move none and none.
  const auto button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const auto held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, position, position, widget.mapToGlobal(position), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

void pressAndRelease(QWidget& widget, QPointF pressed, QPointF released) {
  const QPointer<QWidget> alive = &widget;
  sendMouse(widget, QEvent::MouseButtonPress, pressed);
  if (alive) sendMouse(widget, QEvent::MouseButtonRelease, released);
}

void clickAt(QWidget& widget, QPointF position) { pressAndRelease(widget, position, position); }

// Tab would enter the next field, which would later be left although nobody meant to visit it.
void leave(QWidget& control) {
  // Qt counts a widget as its own ancestor here, so this covers focus on the control or on a
  // child. If entering moved the focus elsewhere, it stays there.
  if (control.isAncestorOf(QApplication::focusWidget())) control.window()->setFocus();
}

bool isToggle(const QWidget& control) {
  return qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control);
}

template <class Field>
void retype(Field& field, const QString& text) {
  if (field.isReadOnly()) throw KdScriptError("控件是只读的");
  field.selectAll();
  // Typed text replaces the selection, but type() sends nothing for an empty text, so clearing
  // takes a key of its own.
  if (text.isEmpty()) pressKey(field, Qt::Key_Delete);
  type(field, text);
}

// Aims at the middle of the part that shows: a cell 500 wide in a viewport 200 wide, both starting
// at x = 0, is hit at x = 99, while its own middle, 249, lies outside.
QPoint bringIntoView(QAbstractItemView& view, const QModelIndex& cell) {
  view.scrollTo(cell);
  return view.visualRect(cell).intersected(view.viewport()->rect()).center();
}

void pickEntry(QComboBox& box, const QString& text) {
  const int entry = box.findText(text);
  if (entry < 0) throw KdScriptError("没有这一项: " + text.toStdString());
  QAbstractItemView& list = *box.view();
  if (!list.isVisible()) box.showPopup();
  box.window()->activateWindow();  // the offscreen platform activates a pop-up, and nothing in its place when it closes
  clickAt(*list.viewport(), bringIntoView(list, box.model()->index(entry, 0)));
}

void pickTab(QTabBar& tabs, const QString& text) {
  for (int tab = 0; tab < tabs.count(); ++tab)
    if (tabs.tabText(tab) == text) return clickAt(tabs, tabs.tabRect(tab).center());
  throw KdScriptError("没有这一页: " + text.toStdString());
}

void toggle(QAbstractButton& button, const QString& text) {
  if (text != "0" && text != "1") throw KdScriptError("需要 0 或 1: " + text.toStdString());
  // A click flips the button, so one already in the wanted state must not get any.
  if (button.isChecked() == (text == "1")) return;
  if (button.isChecked() && qobject_cast<QRadioButton*>(&button)) throw KdScriptError("单选按钮只能改选同组的另一个");
  click(button);
}

// Blanks count in a field or drop-down, but not for a tab or toggle, where " 1" means "1".
void enter(QWidget& control, const QString& text) {
  if (auto* field = qobject_cast<QLineEdit*>(&control)) return retype(*field, text);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) return retype(*memo, text);
  if (auto* box = qobject_cast<QComboBox*>(&control))
    return box->isEditable() ? retype(*box->lineEdit(), text) : pickEntry(*box, text);
  if (auto* tabs = qobject_cast<QTabWidget*>(&control)) return pickTab(*tabs->tabBar(), text.trimmed());
  if (isToggle(control)) return toggle(static_cast<QAbstractButton&>(control), text.trimmed());
  throw KdScriptError("此控件不能输入");
}

QModelIndex cellOf(const QTableView& list, int row, int column) {
  const QModelIndex cell = list.model()->index(row, column);
  if (!cell.isValid()) throw KdScriptError(fmt::format("列表没有第 {} 行第 {} 列", row, column));
  return cell;
}

std::vector<std::string> readRows(const QAbstractItemModel& table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) cells << table.index(row, column).data().toString();
    rows.push_back(cells.join('\t').toStdString());
  }
  return rows;
}

// A toggle reads as 1 or 0, the values that toggle() takes, and other buttons as their caption.
QString shownText(const QWidget& control) {
  if (auto* field = qobject_cast<const QLineEdit*>(&control)) return field->text();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) return memo->toPlainText();
  if (auto* box = qobject_cast<const QComboBox*>(&control)) return box->currentText();
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* bar = qobject_cast<const QProgressBar*>(&control)) return bar->text();
  if (auto* tabs = qobject_cast<const QTabWidget*>(&control)) return tabs->tabText(tabs->currentIndex());
  if (auto* button = qobject_cast<const QAbstractButton*>(&control))
    return isToggle(control) ? QString::number(button->isChecked()) : button->text();
  throw KdScriptError("此控件没有文字");
}

}  // namespace

void focus(QWidget& widget) {
  widget.setFocus();
  QApplication::setActiveWindow(widget.window());
}

void pressKey(QWidget& widget, Qt::Key key) { QTest::keyClick(&widget, key); }

void type(QWidget& widget, const QString& text) {
  if (!text.isEmpty()) QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, text, Qt::NoModifier);
}

void moveMouse(QWidget& widget, QPointF position) { sendMouse(widget, QEvent::MouseMove, position); }

// Qt reports a double click as press, release, double click, release; the second press does not
// come as one.
void doubleClick(QWidget& widget, QPointF position) {
  moveMouse(widget, position);
  clickAt(widget, position);
  sendMouse(widget, QEvent::MouseButtonDblClick, position);
  sendMouse(widget, QEvent::MouseButtonRelease, position);
}

// A check box 300 wide and 20 high is clicked at x = 10, a push button of that size at x = 150.
// Focus moves only to a button that takes it by clicking, so others leave it where it was.
void click(QAbstractButton& button) {
  if (button.focusPolicy() & Qt::ClickFocus) focus(button);
  // A check box answers on its mark and its caption, not on all the room that it is given.
  const int x = isToggle(button) ? button.height() / 2 : button.width() / 2;
  clickAt(button, QPoint(x, button.height() / 2));
}

void set(QWidget& control, const QString& text) {
  // Entering a value can close and destroy the dialog around the control, hence the test before
  // leaving it.
  const QPointer<QWidget> alive = &control;
  focus(control);
  enter(control, text);
  if (alive) leave(control);
}

// The button is released outside the row, so that it is selected but none of its cells is clicked. To a row
// that is selected already the same gesture would do the opposite.
void selectRow(QTableView& list, int row) {
  const QModelIndex cell = cellOf(list, row, 0);
  focus(list);
  const QPoint place = bringIntoView(list, cell);
  if (!list.selectionModel()->isSelected(cell)) pressAndRelease(*list.viewport(), place, kOutside);
}

void editCell(QTableView& list, int row, int column, const QString& text) {
  const QModelIndex cell = cellOf(list, row, column);
  focus(list);
  clickAt(*list.viewport(), bringIntoView(list, cell));

  // The click may have changed the model, so the index is asked for again, not reused.
  const QPointer<QWidget> editor = list.indexWidget(list.model()->index(row, column));
  if (!editor && text.isEmpty()) return;
  if (!editor) throw KdScriptError("此单元格不能编辑");
  enter(*editor, text);
  // Entering the text may already have closed or destroyed the editor, and then there is nothing
  // left to confirm.
  if (editor && editor->isVisible()) pressKey(*editor, Qt::Key_Return);
}

// Typing would bring up the list of completions, in its own time.
void chooseFile(QFileDialog& dialog, const QString& path) {
  // The name belongs to Qt's own file dialog, so a native one would not do.
  QLineEdit& name = *dialog.findChild<QLineEdit*>("fileNameEdit");
  focus(name);  // only then does the name count for more than a file that is selected
  name.setText(path);
  // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs the
  // file dialog's checks.
  static_cast<QDialog&>(dialog).accept();
}

std::vector<std::string> read(const QWidget& control) {
  if (auto* list = qobject_cast<const QTableView*>(&control)) return readRows(*list->model());
  return {shownText(control).toStdString()};
}

}  // namespace gesture
