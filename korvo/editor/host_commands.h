// The host's own commands, which every command stack starts with.
#pragma once

#include "korvo/editor/commands.h"

inline constexpr char kHostCommandGroup[] = "Korvo";

// NEW, OPEN, SAVE, SAVEAS, CLOSE and QUIT. They do nothing without a window.
void kdedAddFileCommands(KdEdCommandStack& stack);
// ZOOM, ERASE, UNDO and REDO.
void kdedAddEditCommands(KdEdCommandStack& stack);
