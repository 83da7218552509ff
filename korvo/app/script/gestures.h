// What a user does to widgets, as mouse and key events. What a user could not do throws a KdScriptError.
#pragma once

#include <QPointF>
#include <QString>
#include <string>
#include <vector>

class QAbstractButton;
class QFileDialog;
class QTableView;
class QWidget;

namespace gesture {

// Activates the widget's window too, since there may be no window manager to do so.
void focus(QWidget& widget);
void pressKey(QWidget& widget, Qt::Key key);
// Adds the text in one stroke, as an input method does.
void type(QWidget& widget, const QString& text);

void moveMouse(QWidget& widget, QPointF position);
void doubleClick(QWidget& widget, QPointF position);
void click(QAbstractButton& button);

// Gives a field, a drop-down, a tab control, a check box or a radio button this value, and leaves it.
void set(QWidget& control, const QString& text);
void selectRow(QTableView& list, int row);
// Clicks the cell and enters the text into the editor that opens. Without a text, none need open.
void editCell(QTableView& list, int row, int column, const QString& text);
void chooseFile(QFileDialog& dialog, const QString& path);

// What the control shows: one line, or one for each row of a list.
std::vector<std::string> read(const QWidget& control);

}  // namespace gesture
