/*
 * Runs scripts against an application that lives inside the test process. Play() and
 * PlayToFailure() both cut the script with LinesOf() and hand the lines to PlayLines(), which
 * spins an event loop until the player reports its end; they differ in which outcome fails the
 * test. The constructor sets the environment and working folder before SetUp() creates the
 * application.
 */
#include "tests/support/window_test.h"

#include <QEventLoop>
#include <cstdlib>
#include <sstream>

#include "korvo/app/application.h"
#include "korvo/app/script/player.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/documents.h"

namespace {

struct Outcome {
  std::string printed;
  std::optional<KdScriptFailure> failure;
};

std::vector<std::string> LinesOf(std::string_view script) {
  if (script.size() > 1 && script.starts_with('\n')) script.remove_prefix(1);
  auto lines = kdutSplitLines(script.substr(0, script.find_last_not_of(' ') + 1));
  // A blank line becomes empty but stays in the list, so later lines keep their numbers.
  for (auto& line : lines) line.erase(0, line.find_first_not_of(' '));
  return lines;
}

Outcome PlayLines(KdApplication& application, const std::vector<std::string>& lines) {
  std::ostringstream out;
  QEventLoop loop;
  auto player = std::make_unique<KdScriptPlayer>(application, lines, out,
                                                 KdScriptPlayer::Options{.finished = [&loop] { loop.quit(); }});
  loop.exec();
  // The failure is copied while the player exists; the text is taken after the player is gone, so
  // it includes anything printed during its destruction.
  const auto failure = player->failure();
  player.reset();
  return {out.str(), failure};
}

}  // namespace

WindowTest::WindowTest() : formerWorkingFolder_(std::filesystem::current_path()) {
  setenv("KORVO_HOME", folder_.path().c_str(), true);
  std::filesystem::current_path(folder_.path());
}

WindowTest::~WindowTest() {
  // Does nothing after TearDown(). The old working folder is restored before folder_, a member, is
  // destroyed and removed.
  application_.reset();
  std::filesystem::current_path(formerWorkingFolder_);
  unsetenv("KORVO_HOME");
}

void WindowTest::SetUp() {
  application_ = std::make_unique<KdApplication>(KdApplication::Options{.headless = true});
  LoadPlugins();
  application_->start();
}

void WindowTest::TearDown() {
  // Counted before the reset, while the documents are still there.
  for (const KdApDocument* document : kdDocManagerPtr()->documents())
    EXPECT_EQ(document->database().openObjectCount(), 0) << "objects left open in " << document->path();
  application_.reset();
}

std::string WindowTest::Play(const std::string& script) {
  const auto lines = LinesOf(script);
  const auto [printed, failure] = PlayLines(*application_, lines);
  if (failure)
    ADD_FAILURE() << "script line " << failure->line << " (" << (failure->line > 0 ? lines[failure->line - 1] : "")
                  << "): " << failure->why << "\nprinted so far:\n"
                  << printed;
  return printed;
}

std::string WindowTest::PlayToFailure(const std::string& script) {
  const auto [printed, failure] = PlayLines(*application_, LinesOf(script));
  if (failure) return std::to_string(failure->line) + ": " + failure->why;
  ADD_FAILURE() << "the script did not fail; it printed:\n" << printed;
  return {};
}

KdDbDatabase& WindowTest::Drawing() const { return kdDocManagerPtr()->currentDocument()->database(); }
