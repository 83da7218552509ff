// The numbers by which dialogs and their controls are known, kept on the widgets themselves so that a script finds
// what the user sees. A plug-in may number the widgets that it makes itself.
#pragma once

#include <optional>

class QWidget;

void kduiSetControlId(QWidget& control, int id);
// A dialog, a panel or a tab page: each has an id space of its own.
void kduiSetDialogId(QWidget& dialog, int id);
std::optional<int> kduiControlId(const QWidget& widget);
std::optional<int> kduiDialogId(const QWidget& widget);
// The dialog, panel or page in which the control lies.
QWidget* kduiDialogOf(const QWidget& control);

// The dialog, panel or page with this id, which is `root` or lies in it. Null when there is none.
QWidget* kduiFindDialog(QWidget& root, int id);
// A control of the dialog itself, or else of the tab page that it shows. Null when there is none.
QWidget* kduiFindControl(QWidget& dialog, int id);

// The modal dialog that takes the user's input, if any.
QWidget* kduiFrontDialog();
// That dialog, or else the main window.
QWidget* kduiFrontWindow();
// Turns to the tab pages on which the widget lies.
void kduiBringPageToFront(QWidget& widget);
