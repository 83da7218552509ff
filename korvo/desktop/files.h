// Special folders, whole files, and handing a document or an address to the desktop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "korvo/desktop/result.h"

enum class KdFolder { Program, UserAppData, CommonAppData, CommonDocuments };

// Program is the folder of the running executable. The others lie in $KORVO_HOME when that is set, and are the
// user's own (XDG) otherwise; they may not exist yet.
std::filesystem::path kdutSpecialFolder(KdFolder folder);

KdResult<std::string> kdutReadFile(const std::filesystem::path& path);

// Writes a temporary file beside `path`, flushes it to the disk and renames it, so that `path` is at every moment
// the old file or the new one, whole. A read-only target is refused, also for root; permissions and a symbolic link
// at `path` are kept.
KdResult<> kdutReplaceFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);
KdResult<> kdutReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// A file that is written a part at a time at given places, for a writer that lays it out ahead. The first write that
// fails is reported when the replacement ends, and the writes after it do nothing.
class KdFileOut {
 public:
  virtual void write(std::uint64_t offset, std::string_view bytes) = 0;
  // The file ends after the furthest byte written, or here once this is called.
  virtual void truncate(std::uint64_t size) = 0;

 protected:
  ~KdFileOut() = default;
};
// The same as kdutReplaceFile, for such a writer.
KdResult<> kdutReplaceFileLaidOut(const std::filesystem::path& path, const std::function<void(KdFileOut&)>& write);

// Removes from a folder the temporary files of replacements that were cut short, when the process that wrote one no
// longer runs and no process holds it. Replacing a file does this in the file's folder.
void kdutRemoveLeftovers(const std::filesystem::path& folder);

// Whether both name one file, which need not exist.
bool kdutSamePath(const std::filesystem::path& a, const std::filesystem::path& b);

// What became of handing something to the desktop, told from another thread once the desktop's opener has ended:
// a failure when it found no program for it or the program could not open it.
using KdOpenOutcome = std::function<void(const KdResult<>& outcome)>;

// Ask the desktop to open a file, a folder or an http(s) address, without a shell and without waiting. False for a
// missing file or another kind of address, and then `outcome` is not called. The editor's kdedOpenFile() tells the
// user what went wrong.
bool kdutOpenDocument(const std::filesystem::path& path, KdOpenOutcome outcome = {});
bool kdutOpenAddress(std::string_view address, KdOpenOutcome outcome = {});

// Takes the desktop's place in a run that has none; an empty function gives it back.
void kdutSetOpenHandler(std::function<void(const std::string& target)> handler);
