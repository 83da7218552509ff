// The interpreter between commands: its queues, and the frame in which a command runs.
#include "korvo/editor/interpreter.h"

#include <exception>

#include "korvo/desktop/text.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/output.h"
#include "korvo/editor/scoped_value.h"

namespace {

// An exception must not reach the event loop, where it would end the program with every unsaved drawing.
void runGuarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    kdedReportFailure(fmt::sprintf("命令因内部错误而中止：%s", error.what()));
  } catch (...) {
    kdedReportFailure("命令因内部错误而中止。");
  }
}

// Changes that were made without a lock must not slip into the undo step of the user's next action.
void endUnlockedSteps() {
  for (auto* document : kdDocManagerPtr()->documents())
    if (!document->isWriteLocked()) document->database().history().endStep();
}

}  // namespace

KdEdInterpreter& kdedInterpreter() {
  static KdEdInterpreter interpreter;
  return interpreter;
}

void KdEdInterpreter::attach(KdEdWindow* window) {
  *this = {};
  window_ = window;
}

void KdEdInterpreter::refreshWindow() const {
  if (window_) window_->refresh();
}

void KdEdInterpreter::wakeWindow() const {
  if (window_) window_->wake();
}

void KdEdInterpreter::post(KdEdEvent event) {
  if (event.kind == KdEdEvent::Kind::Move) {
    if (!prompt_ || prompt_->kind != KdEdPrompt::Kind::Point) return;
    // A slow preview skips positions rather than lagging behind the mouse.
    if (!events_.empty() && events_.back().kind == event.kind) events_.pop_back();
  }
  events_.push_back(std::move(event));
  wakeWindow();
}

KdEdInterpreter::Words KdEdInterpreter::splitIntoWords(std::string_view text) {
  Words words;
  while (!text.empty()) {
    const auto end = std::min(text.find_first_of(" \r\n"), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + (text.substr(end).starts_with("\r\n") ? 2 : 1), text.size()));
  }
  return words;
}

void KdEdInterpreter::rememberCommand(const Words& words) {
  // A first word that names no command leaves the last command as it was.
  if (!words.empty() && kdedCommandStack().find(words.front())) lastCommand_ = words.front();
}

void KdEdInterpreter::queueString(std::string_view text) {
  if (!window_) return;
  if (text.starts_with(kEscape)) {
    cancelCommand();
    rememberCommand(splitIntoWords(text.substr(1)));  // a button starts its command as the user would
  }
  // Further on, Esc is a word of its own, and cancels the command that the string itself has started.
  for (std::size_t end; (end = text.find(kEscape)) != text.npos; text.remove_prefix(end + 1)) {
    // Skips the leading Esc, which has been dealt with above, and any Esc that directly follows
    // another.
    if (end == 0) continue;
    strings_.push_back(splitIntoWords(text.substr(0, end)));
    // Esc goes in as the last word. It answers the prompt at which the other words run out, or is
    // ignored by runNextWord if the command has already ended.
    strings_.back().emplace_back(1, kEscape);
  }
  if (!text.empty()) strings_.push_back(splitIntoWords(text));
  wakeWindow();
}

void KdEdInterpreter::defer(std::function<void()> function) {
  deferred_.push_back(std::move(function));
  wakeWindow();
}

void KdEdInterpreter::cancelCommand() {
  if (!isInCommand()) return;
  // Stays set until the command returns or shows a dialog, so a command that asks again after Esc
  // gets Esc again. Waiting strings and deferred functions are kept.
  cancelling_ = true;
  words_.clear();
  events_.clear();
  wakeWindow();
}

void KdEdInterpreter::cancelAll() {
  cancelCommand();
  deferred_.clear();
  words_.clear();
  strings_.clear();
  events_.clear();
}

void KdEdInterpreter::shutDown() {
  // Set before the queues are emptied. From here each wait for the user ends in Esc, and
  // hasQueuedWork reports nothing, which ends the loop in runQueued.
  shuttingDown_ = true;
  cancelAll();
  wakeWindow();
}

bool KdEdInterpreter::hasQueuedWork() const {
  return !shuttingDown_ && !(deferred_.empty() && words_.empty() && strings_.empty() && events_.empty());
}

void KdEdInterpreter::runQueued() {
  // A wait inside a command or a deferred function can lead back here. The flags keep such a
  // nested call from starting a second command.
  if (!window_ || dispatching_ || isInCommand()) return;
  const KdScopedValue dispatching(dispatching_, true);
  cancelling_ = false;
  while (hasQueuedWork() && !window_->isBlocked()) {
    // The guard is around each piece of work, so one that fails does not hold up the rest.
    runGuarded([this] { runNext(); });
    refreshWindow();
  }
  if (shuttingDown_) window_->quit();
}

void KdEdInterpreter::runNext() {
  // The order is fixed: deferred functions, the rest of the running string, the next string, then
  // input from the user. A string is only unpacked here; its first word runs on the next turn.
  if (!deferred_.empty()) {
    kdedTakeFirst(deferred_)();
  } else if (!words_.empty()) {
    runNextWord();
  } else if (!strings_.empty()) {
    words_ = kdedTakeFirst(strings_);
  } else {
    handleBetweenCommands(kdedTakeFirst(events_));
  }
}

void KdEdInterpreter::finishStrings() {
  if (!window_) return;
  window_->focusCommandLine();
  const KdScopedValue dispatching(dispatching_, true);
  while (!strings_.empty() && !shuttingDown_) {
    // The rest of a string that is already running is put aside meanwhile and comes back
    // afterwards, so the two do not mix.
    const KdScopedValue words(words_, kdedTakeFirst(strings_));
    while (!words_.empty()) runNextWord();
  }
}

void KdEdInterpreter::runNextWord() {
  const auto word = kdedTakeFirst(words_);
  // Between commands an empty word, from a doubled space, and a left-over Esc mean nothing.
  if (word.empty() || word.front() == kEscape) return;
  kdedPrintLine("命令: " + word);
  const auto* command = kdedCommandStack().find(word.substr(word.starts_with('\'') ? 1 : 0));
  if (!command) {
    // The remaining words were probably answers to the unknown command, and must not be taken for
    // commands themselves.
    words_.clear();
    return kdedReportFailure(fmt::sprintf("未知命令“%s”。", word));
  }
  if (!(command->flags & KdCommandFlag::UsePickSet)) selection_.clear();
  // A copy, because a command may change the command stack.
  runAsCommand(std::function(command->handler));
}

void KdEdInterpreter::handleBetweenCommands(const KdEdEvent& event) {
  endUnlockedSteps();
  switch (event.kind) {
    case KdEdEvent::Kind::Line:
      // Trimming means that spaces after a typed command do not become an Enter at its first
      // prompt. A blank line gives no words and starts nothing.
      words_ = splitIntoWords(kdutTrim(event.text));
      rememberCommand(words_);
      break;
    case KdEdEvent::Kind::Escape: selection_.clear(); break;
    case KdEdEvent::Kind::Move: break;
    case KdEdEvent::Kind::DragEnd:
      // Without an open corner the drag has no window to close. With one, the release counts as
      // the second click.
      if (!selection_.corner()) break;
      [[fallthrough]];
    case KdEdEvent::Kind::Click: selection_.click(event.point, event.shifted); break;
    case KdEdEvent::Kind::DoubleClick:
      selection_.clear();
      runAsCommand([&event] { kdDocManagerPtr()->notifyDoubleClick(event.point); });
      break;
  }
}

void KdEdInterpreter::runAsCommand(const std::function<void()>& action) {
  auto& manager = *kdDocManagerPtr();
  auto* document = manager.activeDocument();
  if (!document) return;
  const KdScopedValue inCommand(inCommand_, true);
  manager.lockDocument(*document);
  // The action is guarded, so the unlocking and resetting below also happen after an exception.
  runGuarded(action);
  // The action may have made another document current.
  manager.setCurrentDocument(*document);
  manager.unlockDocument(*document);
  // Has to follow the unlocking, because locked documents are passed over.
  endUnlockedSteps();
  selection_.clear();
  cancelling_ = false;
  kdedEndLine();
}

void KdEdInterpreter::runWithAnswers(KdEdCommand command, std::span<const KdEdAnswer> answers) {
  const KdScopedValue given(given_, std::deque(answers.begin(), answers.end()));
  // The handler is called directly and not through runAsCommand. It takes no lock here, and an
  // exception goes on to the caller.
  command.handler();
}
