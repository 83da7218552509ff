// The editor's window interface in terms of the toolkit: its event loops and its questions.
#pragma once

#include <QObject>
#include <functional>

#include "korvo/editor/window.h"

class QEventLoop;
class QWidget;

// The interpreter is attached to it for as long as it lives.
class KdUiEditorWindow final : public KdEdWindow {
 public:
  struct Links {
    QWidget& canvas;
    QWidget& commandField;
    std::function<void()> refresh, quit;
  };
  explicit KdUiEditorWindow(Links links);
  ~KdUiEditorWindow() override;

  void wake() override;
  bool wait() override;
  bool isBlocked() const override;

  void refresh() override;
  KdEdCanvasSize canvasSize() const override;
  void focusCommandLine() override;

  std::optional<std::filesystem::path> askDrawingToOpen(const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> askDrawingToSave(const std::filesystem::path& start) override;
  std::optional<bool> askToSaveChanges(const std::string& title) override;
  bool askToReplaceChangedFile(const std::string& title) override;
  void showError(const std::string& why) override;

  void quit() override { links_.quit(); }

 private:
  void postOnce(bool& posted, std::function<void()> function);
  void postRunQueued();

  Links links_;
  QObject receiver_;  // what is posted to it ends with it
  QEventLoop* innermostLoop_ = nullptr;
  bool runPosted_ = false, refreshPosted_ = false;
};
