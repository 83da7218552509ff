// Plays a script (docs/scripts.md) as a user at the window.
//
// A line may start a command or open a dialog, and so not return before later lines have been played. Lines are
// therefore not played in a loop, but one at a time by whichever event loop is about to wait for the user.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class KdApplication;

struct KdScriptFailure {
  int line = 0;  // from 1; 0 before the first line
  std::string why;
};

class KdScriptPlayer {
 public:
  struct Options {
    // Nobody takes over at the end: a command that still waits is cancelled, and no document is opened on the desktop.
    bool unattended = true;
    // Called once no dialog is open any more. A script that has quit the program may not get so far.
    std::function<void()> finished;
  };

  // Starts as soon as an event loop runs. What the program prints, and the text of every message box, goes to `out`.
  KdScriptPlayer(KdApplication& application, std::vector<std::string> lines, std::ostream& out, Options options);
  ~KdScriptPlayer();

  // What stopped the run.
  const std::optional<KdScriptFailure>& failure() const;

 private:
  class Run;
  std::unique_ptr<Run> run_;
};
