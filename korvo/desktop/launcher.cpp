// Handing a document or an address to the desktop.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"

namespace {

std::function<void(const std::string&)> openHandler;

void startViewer(std::string target) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), target.data(), nullptr};

  // A text-mode viewer must not take over the terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);

  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ) == 0)
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  posix_spawn_file_actions_destroy(&actions);
}

void launch(const std::string& target) { openHandler ? openHandler(target) : startViewer(target); }

}  // namespace

bool kdutOpenDocument(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  // An absolute path cannot be mistaken for an option or an address.
  launch(std::filesystem::absolute(path, error));
  return true;
}

bool kdutOpenAddress(std::string_view address) {
  const std::string upper = kdutUpperCase(address);
  if (!upper.starts_with("HTTP://") && !upper.starts_with("HTTPS://")) return false;
  launch(std::string(address));
  return true;
}

void kdutSetOpenHandler(std::function<void(const std::string& target)> handler) { openHandler = std::move(handler); }
