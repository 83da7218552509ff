#include "korvo/ui/window/menus.h"

#include <QMenu>
#include <QMenuBar>

#include "korvo/editor/interpreter.h"
#include "korvo/editor/view.h"
#include "korvo/ui/window/document_tabs.h"

namespace {

struct Entry {
  const char* caption = nullptr;  // none: a separator
  const char* shortcuts = "";
  std::function<void()> action;
};

std::function<void()> command(const char* text) {
  return [text] { kduiRunCommand(text); };
}

QMenu& addMenu(QMenuBar& bar, const char* title, std::initializer_list<Entry> entries) {
  auto& menu = *bar.addMenu(title);
  for (const auto& entry : entries) {
    if (entry.caption) {
      menu.addAction(entry.caption, entry.action)->setShortcuts(QKeySequence::listFromString(entry.shortcuts));
    } else {
      menu.addSeparator();
    }
  }
  return menu;
}

}  // namespace

void kduiRunCommand(const char* text) {
  auto& interpreter = kdedInterpreter();
  interpreter.window()->focusCommandLine();
  interpreter.cancelCommand();
  interpreter.queueString(text);
}

QMenu& kduiFillMenuBar(QMenuBar& bar, KdUiDocumentTabs& tabs, QAction& snapSwitch) {
  auto& file = addMenu(bar, "文件(&F)",
                       {{"新建(&N)", "Ctrl+N", command("NEW ")},
                        {"打开(&O)...", "Ctrl+O", command("OPEN ")},
                        {},
                        {"保存(&S)", "Ctrl+S", command("SAVE ")},
                        {"另存为(&A)...", "Ctrl+Shift+S", command("SAVEAS ")},
                        {},
                        {"关闭(&C)", "Ctrl+W; Ctrl+F4", command("CLOSE ")},
                        {"退出(&X)", "Ctrl+Q", command("QUIT ")}});
  addMenu(bar, "编辑(&E)",
          {{"放弃(&U)", "Ctrl+Z", command("UNDO ")},
           {"重做(&R)", "Ctrl+Y; Ctrl+Shift+Z", command("REDO ")},
           {},
           {"删除(&D)\tDel", "", command("ERASE ")}});
  addMenu(bar, "视图(&V)", {{"范围缩放(&E)", "Ctrl+E", kdedZoomExtents}, {"窗口缩放(&W)", "", command("ZOOM W ")}, {}})
      .addAction(&snapSwitch);
  addMenu(bar, "窗口(&W)",
          {{"下一个图形(&N)", "Ctrl+Tab", [&tabs] { tabs.step(1); }},
           {"上一个图形(&P)", "Ctrl+Shift+Tab", [&tabs] { tabs.step(-1); }}});
  return file;
}
