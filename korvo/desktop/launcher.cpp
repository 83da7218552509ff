// Handing a document or an address to the desktop.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"

namespace {

std::function<void(const std::string&)> openHandler;

// The opener's exit status, as it documents them.
KdResult<> outcomeOf(int status) {
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 0) return {};
  switch (WEXITSTATUS(status)) {
    case 2: return KdFailure{"文件不存在"};
    case 3: return KdFailure{"桌面没有能打开它的程序"};
    default: return KdFailure{"桌面未能打开它"};
  }
}

void startViewer(std::string target, KdOpenOutcome outcome) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), target.data(), nullptr};

  // A text-mode viewer must not take over the terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);

  pid_t child = 0;
  const bool started = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) {
    if (outcome) std::thread([outcome] { outcome(KdFailure{"桌面没有能打开它的程序"}); }).detach();
    return;
  }
  // The opener may wait for the viewer that it starts, for as long as the user keeps it open.
  std::thread([child, outcome] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    if (outcome) outcome(outcomeOf(status));
  }).detach();
}

void launch(const std::string& target, KdOpenOutcome outcome) {
  if (!openHandler) return startViewer(target, std::move(outcome));
  openHandler(target);
  if (outcome) outcome({});
}

}  // namespace

bool kdutOpenDocument(const std::filesystem::path& path, KdOpenOutcome outcome) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  // An absolute path cannot be mistaken for an option or an address.
  launch(std::filesystem::absolute(path, error), std::move(outcome));
  return true;
}

bool kdutOpenAddress(std::string_view address, KdOpenOutcome outcome) {
  const std::string upper = kdutUpperCase(address);
  if (!upper.starts_with("HTTP://") && !upper.starts_with("HTTPS://")) return false;
  launch(std::string(address), std::move(outcome));
  return true;
}

void kdutSetOpenHandler(std::function<void(const std::string& target)> handler) { openHandler = std::move(handler); }
