// Scratch folders, fixtures and other programs, for tests that touch the file system.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A new, empty folder that is removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file of the project, by its path from the project's root.
std::filesystem::path ProjectFile(const std::filesystem::path& relative);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

struct ProgramResult {
  int status = -1;
  std::string out, err;
};

// Runs a program to its end, without a shell.
ProgramResult RunProgram(const std::vector<std::string>& arguments);
// Runs the distribution's Python, which has the independent readers.
ProgramResult RunPython(const std::string& code, const std::vector<std::string>& arguments = {});
