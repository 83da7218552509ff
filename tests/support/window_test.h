// The fixture of tests that play a user at the real window, on the offscreen platform and inside the test's own
// process, so that they can look at the drawing between two scripts.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "korvo/database/database.h"
#include "tests/support/files.h"

class KdApplication;

class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Opens the window, calls LoadPlugins() and starts an empty drawing.
  void SetUp() override;
  // Expects that no object was left open, unloads the plug-ins and closes the window.
  void TearDown() override;
  virtual void LoadPlugins() {}

  // Plays lines of the script language, whose leading blanks are dropped, and gives what they printed. A line that
  // cannot be played fails the test. A command that still waits at the end is cancelled. A line end at the very
  // start and blanks at the very end are no lines, so a raw string may open and close on lines of its own.
  std::string Play(const std::string& script);
  // Plays lines of which one must fail, and gives "LINE: why".
  std::string PlayToFailure(const std::string& script);

  // The current document's.
  KdDbDatabase& Drawing() const;

  // The working folder of the test, which also holds KORVO_HOME.
  ScratchFolder folder_;
  std::unique_ptr<KdApplication> application_;

 private:
  std::filesystem::path formerWorkingFolder_;
};
