// Folders and file properties, for the plug-in's data files and the history of project drawings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Where the plug-in's library, templates and manual lie.
std::filesystem::path GetPluginFolder();

// Creates the folders above the last component, and that one too when the path ends with a separator. False when they
// are not there afterwards.
bool EnsureDirectory(const std::filesystem::path& path);

// 14 digits of local time, yyyyMMddhhmmss, with the month counted from 00. History folders are named by it.
using VersionTimestamp = std::string;

struct FileTimeAndSize {
  VersionTimestamp time;  // of the last change
  std::uintmax_t size;    // bytes
};
std::optional<FileTimeAndSize> GetFileTimeAndSize(const std::filesystem::path& path);

// Hides a file or folder from file managers without renaming it, by entering it in the list ".hidden" beside it.
bool HideFile(const std::filesystem::path& path);
