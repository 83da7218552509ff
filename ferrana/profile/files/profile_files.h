// Making a line's profile drawing, and bringing it before the user.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ferrana/cadutil/side.h"

class KdDbDatabase;

// As an open document, or as a file.
bool DrawingExists(const std::filesystem::path& path);

// Writes a new drawing with the plug-in's text style and data version, unless `fill` answers false. A failure is
// printed with `what` as the kind of drawing, and leaves no file. A file that was at the path is kept as a backup.
bool CreateDrawingFile(const std::filesystem::path& path, const std::string& what,
                       const std::function<bool(KdDbDatabase&)>& fill);

// A profile that is open is refreshed from the plan; one that is closed is opened as it was saved.
void OpenOrCreateVerticalDrawing(const std::filesystem::path& path, Side side);
