/*
 * Sends each printed text to the listeners and tracks in `line` whether a line feed is due before
 * the next. kdedPrompt updates that state before it notifies, so a listener that prints in turn
 * finds it current.
 */
#include "korvo/editor/output.h"

#include "korvo/editor/input.h"
#include "korvo/editor/notify.h"

namespace {

std::vector<KdEdListener*> listeners;

// Most messages begin with a line feed. Echoes therefore leave theirs to the next text, which saves empty lines.
enum class Line { Empty, Open, Ended };
Line line = Line::Empty;

}  // namespace

KdEdListener::KdEdListener() { listeners.push_back(this); }

KdEdListener::~KdEdListener() {
  std::erase(listeners, this);
  if (listeners.empty()) line = Line::Empty;
}

void kdedPrompt(std::string_view text) {
  if (text.empty()) return;
  // After the echo "a", the prompt "b" first sends a line feed of its own, then "b".
  if (line == Line::Ended && !text.starts_with('\n')) kdedPrompt("\n");
  line = text.ends_with('\n') ? Line::Empty : Line::Open;
  kdedNotify(listeners, &KdEdListener::printed, text);
}

void kdedEcho(std::string_view text) {
  kdedPrompt(text);
  if (line == Line::Open) line = Line::Ended;
}

void kdedEndLine() {
  if (line != Line::Empty) kdedPrompt("\n");
}

void kdedPrintLine(std::string_view text) {
  kdedEndLine();
  kdedEcho(text);
}

void kdedReportFailure(std::string_view why) {
  kdedPrintLine(why);
  kdedEndLine();
  kdedNotify(listeners, &KdEdListener::failed, why);
}
