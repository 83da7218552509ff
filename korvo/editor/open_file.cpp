/*
 * Opens files and addresses through the desktop, whose answer comes later as a callback. The
 * callback holds its own copy of the name and, on failure, leaves the printing to the window's
 * poster. Without a poster such messages are dropped.
 */
#include "korvo/editor/open_file.h"

#include <fmt/format.h>

#include <mutex>

#include "korvo/desktop/files.h"
#include "korvo/editor/output.h"
#include "korvo/editor/window.h"

namespace {

std::mutex posterMutex;
std::function<void(std::function<void()>)> poster;

// The desktop answers on a thread of its own.
KdOpenOutcome tellFailure(std::string target) {
  return [target](const KdResult<>& outcome) {
    if (!outcome)
      kdedPostToWindow([line = fmt::format("无法打开 {}：{}。", target, outcome.why())] { kdedPrintLine(line); });
  };
}

}  // namespace

void kdedSetWindowPoster(std::function<void(std::function<void()>)> windowPoster) {
  const std::scoped_lock lock(posterMutex);
  poster = std::move(windowPoster);
}

void kdedPostToWindow(std::function<void()> function) {
  // The poster runs under this lock, which is not recursive, so it must not post again or set
  // another poster from within the call.
  const std::scoped_lock lock(posterMutex);
  if (poster) poster(std::move(function));
}

bool kdedOpenFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::string shown = std::filesystem::absolute(path, error).string();
  if (kdutOpenDocument(path, tellFailure(shown))) return true;
  kdedPrintLine(fmt::format("无法打开 {}：文件不存在。", shown));
  return false;
}

bool kdedOpenAddress(std::string_view address) { return kdutOpenAddress(address, tellFailure(std::string(address))); }
