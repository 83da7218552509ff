// The running program: the toolkit, the window, the plug-ins and the open drawings. One lives at a time, and a process
// may have one after another.
//
//   KdApplication application({.headless = true});
//   application.loadPlugins();
//   application.start(drawings);
//   return application.run();
//
// Its output and its failures are heard by a KdEdListener.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class KdUiMainWindow;

class KdApplication {
 public:
  struct Options {
    bool headless = false;  // on the offscreen platform
    // The process ends with it, so that its drawings can go with the process, rather than be taken apart first.
    bool endsProcess = false;
  };
  // Shows the window, as yet without a drawing.
  explicit KdApplication(Options options);
  // Unloads the plug-ins and drops the drawings, saved or not. No command may be running.
  ~KdApplication();

  // Loads every plug-in below the program's folder. One that cannot be loaded is reported as a failure.
  void loadPlugins();
  // Opens the drawings; one that cannot be read is reported as a failure. With none open it starts an empty one.
  void start(const std::vector<std::filesystem::path>& drawings = {});

  // The event loop, until the user quits or quit() is called. Answers the exit status.
  int run();
  // Ends run() without asking about unsaved drawings, once the running command has been cancelled and has returned.
  // Dialogs that are open are the caller's to close.
  void quit(int status = 0);
  // The user has quit, or quit() was called.
  bool isQuitting() const;

  // Input never runs a command inside the key or mouse event that brought it: the command starts, or goes on, from
  // the event loop.
  enum class State {
    Idle,       // no command runs and none is queued
    Prompting,  // a command waits for an answer that it has not been given
    Busy,       // a command runs, perhaps showing a dialog, or one is about to run
  };
  State state() const;
  // Cancels the running command, at every prompt that it still makes, and drops what is queued.
  void cancelCommands();

  KdUiMainWindow& window() const;

 private:
  class Parts;
  std::unique_ptr<Parts> parts_;
};
