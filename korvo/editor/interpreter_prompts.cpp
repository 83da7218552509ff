// The interpreter inside a command: finding the reply to a prompt.
#include "korvo/desktop/text.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"
#include "korvo/editor/scoped_value.h"
#include "korvo/editor/snap_target.h"
#include "korvo/editor/view.h"

namespace {

using Reply = KdEdInput<KdEdReply>;

Reply replyFromText(const std::string& text) {
  // Blank text is Enter. Any other text is kept as typed, with a point beside it if it reads as
  // one, so "10,5" can serve as either.
  if (kdutTrim(text).empty()) return Reply::enter();
  return KdEdReply{text, kdedParsePoint(text)};
}

}  // namespace

Reply KdEdInterpreter::ask(const KdEdPrompt& prompt) {
  // Given answers replace the whole dialogue: no prompt is printed and no queue is touched.
  if (given_) return takeGivenAnswer();
  kdedPrompt(prompt.text);
  snap_.reset();
  // While words are left, the string answers for itself and the focus can stay where it is.
  if (window_ && words_.empty()) window_->focusCommandLine();
  for (;;) {
    const auto event = nextEvent(prompt);
    switch (event.kind) {
      case KdEdEvent::Kind::Escape: kdedEcho("*取消*"); return Reply::cancel();
      case KdEdEvent::Kind::Line:
        kdedEcho(event.text);
        // A text prompt takes even a line such as 'Z as its answer. Elsewhere that line runs the
        // command, and the prompt is printed again afterwards.
        if (prompt.kind == KdEdPrompt::Kind::Text || !runTransparently(event.text)) return replyFromText(event.text);
        kdedPrompt(prompt.text);
        break;
      case KdEdEvent::Kind::Move: {
        const auto cursor = snapped(prompt, event.point);
        // A move only updates the snap and the preview; the loop goes on waiting.
        if (prompt.drag) prompt.drag->follow(cursor);
        break;
      }
      case KdEdEvent::Kind::DragEnd:
        if (!selection_.corner()) break;
        [[fallthrough]];
      case KdEdEvent::Kind::Click:
        if (!prompt.takesClicks()) break;
        kdedEcho({});
        // Snaps afresh at the place of the click, since the last move handled may have been
        // somewhere else.
        return KdEdReply{.point = snapped(prompt, event.point), .shifted = event.shifted};
      case KdEdEvent::Kind::DoubleClick: break;  // its first click has been answered
    }
  }
}

Reply KdEdInterpreter::takeGivenAnswer() {
  // A command that asks for more than it was given is cancelled and does not turn to the user.
  if (given_->empty()) return Reply::cancel();
  const auto answer = kdedTakeFirst(*given_);
  if (const auto* text = std::get_if<std::string>(&answer)) return replyFromText(*text);
  return KdEdReply{.point = std::get<KdGePoint3d>(answer)};
}

KdEdEvent KdEdInterpreter::nextEvent(const KdEdPrompt& prompt) {
  const KdEdEvent escape{.kind = KdEdEvent::Kind::Escape};
  if (!words_.empty()) {
    auto word = kdedTakeFirst(words_);
    // An event is a Line unless told otherwise, so an empty word arrives as a bare Enter.
    return word == std::string{kEscape} ? escape : KdEdEvent{.text = std::move(word)};
  }
  if (!window_) return escape;

  // The prompt is visible to the window only during the wait. That is also what lets post accept
  // mouse moves.
  const KdScopedValue shown(prompt_, &prompt);
  window_->refresh();
  while (events_.empty() && !isCancelling())
    if (!window_->wait()) return escape;
  window_->refresh();
  // Cancelling goes before input that is already queued.
  return isCancelling() ? escape : kdedTakeFirst(events_);
}

KdGePoint3d KdEdInterpreter::snapped(const KdEdPrompt& prompt, const KdGePoint3d& cursor) {
  const auto* drawing = kdedShownDatabase();
  if (!drawing || prompt.kind != KdEdPrompt::Kind::Point) return cursor;
  const std::unordered_set<KdDbObjectId> none;
  // Turns the reach from pixels into drawing units, so it looks the same at any zoom. At 0.5 units
  // per pixel, 10 pixels would reach 5 units.
  const double reach = kSnapReachPixels * kdedUnitsPerPixel();
  const int osmode = *kdedGetVar("osmode");
  snap_ = kdedSnap(drawing->modelSpace(), cursor, reach, osmode, prompt.drag ? prompt.drag->unsnapped : none);
  // A current target is given what was found so far, and its own answer replaces it, even if that
  // is no snap at all.
  if (const auto* target = KdEdSnapTarget::current()) snap_ = target->snap(cursor, reach, osmode, snap_);
  return snap_ ? snap_->point : cursor;
}

bool KdEdInterpreter::runTransparently(std::string_view line) {
  if (!line.starts_with('\'')) return false;
  auto words = splitIntoWords(line.substr(1));
  const auto* command = words.empty() ? nullptr : kdedCommandStack().find(kdedTakeFirst(words));
  // Returning false hands the line back to ask, which treats it as an ordinary reply.
  if (!command || !(command->flags & KdCommandFlag::Transparent)) return false;
  // The other words go to the front before the handler runs, so that they answer its prompts: in
  // 'ZOOM E, the E is the reply to ZOOM.
  words_.insert(words_.begin(), words.begin(), words.end());
  const auto handler = command->handler;
  handler();
  return true;
}
