#pragma once

class KdUiDocumentTabs;
class QAction;
class QMenuBar;

class QMenu;

// The menus and their shortcuts. `snapSwitch` is the action that the status bar shows too. Gives the File menu, whose
// last entry is 退出.
QMenu& kduiFillMenuBar(QMenuBar& bar, KdUiDocumentTabs& tabs, QAction& snapSwitch);

// Runs a command in place of the running one, after the edit that a panel may still hold.
void kduiRunCommand(const char* text);
