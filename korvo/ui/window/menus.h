#pragma once

class KdUiDocumentTabs;
class QAction;
class QMenuBar;

// The menus and their shortcuts. `snapSwitch` is the action that the status bar shows too.
void kduiFillMenuBar(QMenuBar& bar, KdUiDocumentTabs& tabs, QAction& snapSwitch);

// Runs a command in place of the running one, after the edit that a panel may still hold.
void kduiRunCommand(const char* text);
