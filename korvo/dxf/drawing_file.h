// Drawing files: text DXF, read from R12 to R2018 and written in UTF-8. Handles are kept, and what the host does not
// understand is saved back unchanged.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/database/database.h"
#include "korvo/desktop/result.h"

inline constexpr std::string_view kDrawingExtension = ".dxf";

// A large file is read on as many threads as there are cores, unless `threads` says how many; the drawing is the same.
// Reading a file also removes what saves that were cut short left in the drawing's folder.
KdResult<std::unique_ptr<KdDbDatabase>> kddbReadDrawing(const std::filesystem::path& path, unsigned threads = 0);
KdResult<std::unique_ptr<KdDbDatabase>> kddbParseDrawing(std::string_view bytes, unsigned threads = 0);
// What reading the drawing had to repair or to guess, one line for each kind of thing, to be told to the user.
std::vector<std::string> kddbReadingNotes(const KdDbDatabase& database);

// A failure leaves the old file. A path with another extension than the drawing extension is refused. After a
// save the database counts as unmodified.
KdResult<> kddbSaveDrawing(KdDbDatabase& database, const std::filesystem::path& path);
// The same, and the file that it replaces stays beside the new one, as kddbBackupPath says. When that copy cannot be
// written, nothing is saved.
KdResult<> kddbSaveDrawingKeepingBackup(KdDbDatabase& database, const std::filesystem::path& path);
// plan.dxf: plan.bak
std::filesystem::path kddbBackupPath(const std::filesystem::path& path);
// The bytes that a save would write, put together on up to `threads` threads (0 for as many as there are cores); they
// are the same for any number.
void kddbWriteDrawing(const KdDbDatabase& database, std::ostream& file, unsigned threads = 0);
