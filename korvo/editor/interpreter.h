// Where keys, clicks and command strings meet. All input is queued: between commands the event loop works it off, and
// a prompt takes what it needs while the window goes on in a nested loop. So no command runs inside a key or mouse
// event, and typing ahead loses nothing.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "korvo/editor/commands.h"
#include "korvo/editor/picking.h"
#include "korvo/editor/prompt.h"
#include "korvo/editor/selection.h"
#include "korvo/editor/window.h"

struct KdEdEvent {
  // DragEnd is the button let go away from where it was pressed. It closes a selection window that the press opened.
  enum class Kind { Line, Escape, Move, Click, DragEnd, DoubleClick };

  Kind kind = Kind::Line;
  std::string text;      // of a line; empty for a bare Enter
  KdGePoint3d point;     // of the mouse, not snapped
  bool shifted = false;  // a click that takes entities out of the selection
};

class KdEdInterpreter {
 public:
  // Starts afresh. Without a window every prompt is cancelled and command strings are dropped.
  void attach(KdEdWindow* window);
  KdEdWindow* window() const { return window_; }
  void refreshWindow() const;

  void post(KdEdEvent event);
  void queueString(std::string_view text);
  // The function runs before any further command, in the application context.
  void defer(std::function<void()> function);

  // The running command gets Esc at this prompt and at every further one, unless it first shows a dialog.
  void cancelCommand();
  void dialogShown() { cancelling_ = false; }
  // Also drops all that is queued.
  void cancelAll();
  // Cancels all for good, and quits once the running command has returned.
  void shutDown();

  // Works off the queues, unless a command is running or a dialog is open.
  void runQueued();
  // Runs the strings that were meant for the current document, before the user leaves it.
  void finishStrings();
  void runWithAnswers(KdEdCommand command, std::span<const KdEdAnswer> answers);
  bool hasGivenAnswer() const { return given_ && !given_->empty(); }

  KdEdInput<KdEdReply> ask(const KdEdPrompt& prompt);

  bool isInCommand() const { return inCommand_ || prompt_; }
  bool isIdle() const { return !isInCommand() && !dispatching_ && !hasQueuedWork(); }
  bool isPrompting() const { return prompt_ && events_.empty() && !isCancelling(); }
  bool isShuttingDown() const { return shuttingDown_; }

  // Null unless the user is being waited for.
  const KdEdPrompt* prompt() const { return prompt_; }
  std::optional<KdEdSnapPoint> snap() const { return prompt_ ? snap_ : std::nullopt; }
  KdEdSelection& selection() { return selection_; }
  // The command that the user started last.
  const std::string& lastCommand() const { return lastCommand_; }

 private:
  using Words = std::deque<std::string>;
  static constexpr char kEscape = 27;

  static Words splitIntoWords(std::string_view text);
  void rememberCommand(const Words& words);
  void wakeWindow() const;
  bool isCancelling() const { return cancelling_ || shuttingDown_; }
  bool hasQueuedWork() const;

  void runNext();
  void runNextWord();
  void handleBetweenCommands(const KdEdEvent& event);
  void runAsCommand(const std::function<void()>& action);

  KdEdInput<KdEdReply> takeGivenAnswer();
  KdEdEvent nextEvent(const KdEdPrompt& prompt);
  KdGePoint3d snapped(const KdEdPrompt& prompt, const KdGePoint3d& cursor);
  bool runTransparently(std::string_view line);

  KdEdWindow* window_ = nullptr;

  // In the order of their turn.
  std::deque<std::function<void()>> deferred_;
  Words words_;  // the rest of the string that is running, which answers its own commands' prompts
  std::deque<Words> strings_;
  std::deque<KdEdEvent> events_;
  std::optional<std::deque<KdEdAnswer>> given_;  // while a command runs on a plug-in's answers

  const KdEdPrompt* prompt_ = nullptr;
  std::optional<KdEdSnapPoint> snap_;
  KdEdSelection selection_;
  std::string lastCommand_;
  bool dispatching_ = false, inCommand_ = false, cancelling_ = false, shuttingDown_ = false;
};

KdEdInterpreter& kdedInterpreter();

// Removes the first element of a queue that has one.
template <class T>
T kdedTakeFirst(std::deque<T>& queue) {
  T first = std::move(queue.front());
  queue.pop_front();
  return first;
}
