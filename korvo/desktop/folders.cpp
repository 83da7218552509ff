/*
 * Works out a special folder afresh from the environment at each call, and creates nothing.
 * KORVO_HOME is looked at first, then the folder's own XDG variable, then HOME.
 */
#include <cstdlib>

#include "korvo/desktop/files.h"

namespace {

std::filesystem::path fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path userFolder(const char* variable, const char* belowHome) {
  const auto chosen = fromEnvironment(variable);
  // An unset, empty or relative value is passed over for the folder below HOME; without HOME too,
  // the result is a relative path.
  return chosen.is_absolute() ? chosen : fromEnvironment("HOME") / belowHome;
}

}  // namespace

std::filesystem::path kdutSpecialFolder(KdFolder folder) {
  const auto home = fromEnvironment("KORVO_HOME");
  const auto pick = [&home](const char* belowKorvoHome, const std::filesystem::path& otherwise) {
    // A relative KORVO_HOME is taken from the current directory of the moment.
    return home.empty() ? otherwise : std::filesystem::absolute(home) / belowKorvoHome;
  };
  switch (folder) {
    case KdFolder::Program: return std::filesystem::read_symlink("/proc/self/exe").parent_path();
    case KdFolder::UserAppData: return pick("config", userFolder("XDG_CONFIG_HOME", ".config"));
    case KdFolder::CommonAppData: return pick("data", userFolder("XDG_DATA_HOME", ".local/share"));
    case KdFolder::CommonDocuments: return pick("documents", userFolder("XDG_DOCUMENTS_DIR", "Documents"));
  }
  return {};
}
