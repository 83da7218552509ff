// All that the editor needs of the window. The toolkit stays behind this wall.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct KdEdCanvasSize {
  int width = 1000, height = 700;  // pixels
};

class KdEdWindow {
 public:
  virtual ~KdEdWindow() = default;

  // There is input: ends the innermost wait(), and calls the interpreter's runQueued() from the event loop.
  virtual void wake() = 0;
  // Keeps the window working until the next wake(). False when no more input can come.
  virtual bool wait() = 0;
  // A modal dialog is open.
  virtual bool isBlocked() const = 0;

  // The prompt, the selection, the view or the documents have changed. They are looked at from the event loop.
  virtual void refresh() = 0;
  virtual KdEdCanvasSize canvasSize() const = 0;
  // Takes the focus from a panel, which thereby hands in the field that was being edited.
  virtual void focusCommandLine() = 0;

  virtual std::optional<std::filesystem::path> askDrawingToOpen(const std::filesystem::path& start) = 0;
  virtual std::optional<std::filesystem::path> askDrawingToSave(const std::filesystem::path& start) = 0;
  // Yes, no, or nothing for cancel.
  virtual std::optional<bool> askToSaveChanges(const std::string& title) = 0;
  // Whether to save over a file that another program has changed.
  virtual bool askToReplaceChangedFile(const std::string& title) = 0;
  virtual void showError(const std::string& why) = 0;

  virtual void quit() = 0;
};

// From any thread: runs the function on the window's thread, from its event loop; without a window, never.
void kdedPostToWindow(std::function<void()> function);
// The window sets how that is done while it lives, and clears it with an empty function.
void kdedSetWindowPoster(std::function<void(std::function<void()>)> poster);
