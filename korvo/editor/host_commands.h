// The host's own commands, which every command stack starts with.
#pragma once

#include <filesystem>

#include "korvo/editor/commands.h"

inline constexpr char kHostCommandGroup[] = "Korvo";

// NEW, OPEN, SAVE, SAVEAS, CLOSE and QUIT. They do nothing without a window.
void kdedAddFileCommands(KdEdCommandStack& stack);
// What OPEN does once the user has chosen the file: opens it once the running command has ended, or says why not.
void kdedOpenDrawing(const std::filesystem::path& path);
// ZOOM, ERASE, UNDO and REDO.
void kdedAddEditCommands(KdEdCommandStack& stack);
