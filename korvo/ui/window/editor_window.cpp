#include "korvo/ui/window/editor_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/scoped_value.h"
#include "korvo/ui/dialog.h"

namespace {

KdUiFileRequest drawingRequest(const char* title, const std::filesystem::path& start) {
  return {title, fmt::sprintf("图形文件(*%s)", kDrawingExtension), std::string(kDrawingExtension), start};
}

}  // namespace

KdUiEditorWindow::KdUiEditorWindow(Links links) : links_(std::move(links)) {
  kdedInterpreter().attach(this);
  // Posting to an object is safe from any thread, and what is posted to it ends with it.
  kdedSetWindowPoster([this](std::function<void()> function) {
    QMetaObject::invokeMethod(&receiver_, std::move(function), Qt::QueuedConnection);
  });
}

KdUiEditorWindow::~KdUiEditorWindow() {
  kdedSetWindowPoster({});
  kdedInterpreter().attach(nullptr);
}

void KdUiEditorWindow::postOnce(bool& posted, std::function<void()> function) {
  if (std::exchange(posted, true)) return;
  const auto run = [&posted, function] {
    posted = false;
    function();
  };
  QMetaObject::invokeMethod(&receiver_, run, Qt::QueuedConnection);
}

void KdUiEditorWindow::postRunQueued() {
  postOnce(runPosted_, [] { kdedInterpreter().runQueued(); });
}

void KdUiEditorWindow::wake() {
  if (innermostLoop_) innermostLoop_->quit();
  postRunQueued();
}

bool KdUiEditorWindow::wait() {
  QEventLoop loop;
  const KdScopedValue innermost(innermostLoop_, &loop);
  const bool woken = loop.exec() == 0;
  // A prompt that a panel made, outside any command, has held the queue back.
  postRunQueued();
  return woken;
}

bool KdUiEditorWindow::isBlocked() const { return QApplication::activeModalWidget() != nullptr; }

void KdUiEditorWindow::refresh() { postOnce(refreshPosted_, links_.refresh); }

KdEdCanvasSize KdUiEditorWindow::canvasSize() const {
  // A panel that has just been shown has not yet taken its room.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  return {links_.canvas.width(), links_.canvas.height()};
}

void KdUiEditorWindow::focusCommandLine() {
  if (isBlocked()) return;
  // A floating panel is a window of its own, which keeps the keyboard until the main window is activated.
  if (auto* focused = QApplication::focusWidget(); focused && focused->window() != links_.commandField.window()) {
    focused->clearFocus();
    links_.commandField.activateWindow();
  }
  links_.commandField.setFocus();
}

std::optional<std::filesystem::path> KdUiEditorWindow::askDrawingToOpen(const std::filesystem::path& start) {
  auto request = drawingRequest("打开图形", start);
  request.filter += ";;所有文件(*)";
  return kduiAskOpenFile(request);
}

std::optional<std::filesystem::path> KdUiEditorWindow::askDrawingToSave(const std::filesystem::path& start) {
  return kduiAskSaveFile(drawingRequest("图形另存为", start));
}

std::optional<bool> KdUiEditorWindow::askToSaveChanges(const std::string& title) {
  return kduiAskYesNoCancel(fmt::sprintf("是否将改动保存到 %s？", title));
}

bool KdUiEditorWindow::askToReplaceChangedFile(const std::string& title) {
  return kduiAskYesNo(
      fmt::sprintf("%s 在打开或上次保存之后已被其他程序改动。\n"
                   "是：用当前图形替换它；否：保留该文件，当前图形暂不保存。",
                   title));
}

void KdUiEditorWindow::showError(const std::string& why) { kduiErrorBox(why); }
