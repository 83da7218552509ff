// Hearing what the command line is told. This works with or without a window.
#pragma once

#include <string>
#include <string_view>
#include <utility>

// Listens for as long as it lives.
class KdEdListener {
 public:
  KdEdListener();
  virtual ~KdEdListener();
  KdEdListener(const KdEdListener&) = delete;
  KdEdListener& operator=(const KdEdListener&) = delete;

  // Messages, prompts and the echo of what was typed, as one stream of text.
  virtual void printed(std::string_view /*text*/) {}
  // An unknown command, a failed open or save, or an error that ended a command. It has been printed too.
  virtual void failed(std::string_view /*why*/) {}
};

// Collects what is printed.
class KdEdTranscript final : public KdEdListener {
 public:
  // The text since the last call.
  std::string take() { return std::exchange(text_, {}); }
  void printed(std::string_view text) override { text_ += text; }

 private:
  std::string text_;
};

// Prints `why` on a line of its own and tells the listeners.
void kdedReportFailure(std::string_view why);
// Prints on a line of its own: what is printed next starts a new one.
void kdedPrintLine(std::string_view text);
// Prints on the current line; what is printed next starts a new one.
void kdedEcho(std::string_view text);
// Prints a line feed, unless the line is empty.
void kdedEndLine();
