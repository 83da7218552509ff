/*
 * Gives tests temporary folders, whole-file reads and writes, and child processes whose output is
 * caught. RunPython() only builds a command line for RunProgram(), which sends the child's output
 * into a ScratchFolder and reads it back once the child has ended.
 */
#include "tests/support/files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "korvo/desktop/files.h"

ScratchFolder::ScratchFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "korvo-test-XXXXXX";
  // mkdtemp() writes the real name over the X's in place, so path_ can be set only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Test programs lie in <root>/<build folder>/bin.
std::filesystem::path ProjectFile(const std::filesystem::path& relative) {
  return kdutSpecialFolder(KdFolder::Program).parent_path().parent_path() / relative;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

ProgramResult RunProgram(const std::vector<std::string>& arguments) {
  // Unlike a pipe, a file needs no reader while the child runs, so waitpid() can come before the
  // reading.
  const ScratchFolder folder;
  const auto out = folder / "out", err = folder / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0600);

  // The pointers borrow from `arguments`, which must hold at least the program's name.
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return {.err = "cannot start " + arguments[0]};

  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal gives -1. Both files are read before `folder` goes and removes them.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

ProgramResult RunPython(const std::string& code, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/python3", "-X", "utf8", "-c", code};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgram(command);
}
