/*
 * Finds the plug-in's folder, makes folders, and reads or changes what the file system knows of a
 * file, telling of failure by the return value.
 */
#include "ferrana/cadutil/files.h"

#include <fmt/printf.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/plugin.h"

namespace fs = std::filesystem;

fs::path GetPluginFolder() { return kdrxModuleFolder("ferrana"); }

// The parent of "a/b/" is "a/b", but that of "a/b" is "a"; a bare name has no parent, creates
// nothing and gives true.
bool EnsureDirectory(const fs::path& path) {
  std::error_code failure;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), failure);
  return !failure;
}

std::optional<FileTimeAndSize> GetFileTimeAndSize(const fs::path& path) {
  struct stat file {};
  std::tm time{};
  if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || !localtime_r(&file.st_mtime, &time))
    return std::nullopt;

  constexpr int kFirstYear = 1900;
  // The month goes in as std::tm counts it, from 0: a change on 5 March 2024 at 14:07:09 gives
  // 20240205140709.
  return FileTimeAndSize{.time = fmt::sprintf("%04d%02d%02d%02d%02d%02d", kFirstYear + time.tm_year, time.tm_mon,
                                              time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec),
                         .size = static_cast<std::uintmax_t>(file.st_size)};
}

bool HideFile(const fs::path& path) {
  std::error_code failure;
  if (!fs::exists(path, failure)) return false;

  // A path that ends with a separator has no file name, so its parent stands for the folder
  // itself.
  const fs::path target = path.has_filename() ? path : path.parent_path();
  const fs::path list = target.parent_path() / ".hidden";
  const auto listed = kdutReadFile(list);
  const std::vector<std::string> names = kdutSplitLines(listed ? *listed : "");
  // A name that is already listed leaves the list untouched, so hiding twice adds no second entry.
  if (std::ranges::count(names, target.filename().string()) > 0) return true;

  return static_cast<bool>(kdutReplaceFile(list, [&](std::ostream& out) {
    for (const std::string& name : names) out << name << '\n';
    out << target.filename().string() << '\n';
  }));
}
