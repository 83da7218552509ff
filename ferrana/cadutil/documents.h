// Reaching drawings other than the current one: open documents, and files read on the side.
#pragma once

#include <filesystem>
#include <memory>

#include "korvo/editor/documents.h"

// Null when the file cannot be read.
std::unique_ptr<KdDbDatabase> ReadSideDatabase(const std::filesystem::path& path);
// A drawing is read in one go and replaced in one go, so no writer needs to be locked out.
inline constexpr auto& ReadSideDatabaseDenyWrite = ReadSideDatabase;

// Null when no open document has that file.
KdApDocument* FindOpenDocument(const std::filesystem::path& path);

// Opens the drawing and shows all of it: at once, or as soon as the running command has ended. A failure is printed.
void OpenDrawingInAppContext(const std::filesystem::path& path);
// The same, but a drawing that is open already is only brought to the front, with the view that it has.
void ShowDrawing(const std::filesystem::path& path);
