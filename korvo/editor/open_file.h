// Handing a document or an address to the desktop, and telling the user at the command line when it cannot be opened.
#pragma once

#include <filesystem>
#include <string_view>

// A missing file is told at once, and gives false. That the desktop has no program for it, or that its program failed,
// is told once the desktop says so, which may be after the command has ended.
bool kdedOpenFile(const std::filesystem::path& path);
// Only http(s) addresses; false for any other, which is not told.
bool kdedOpenAddress(std::string_view address);
