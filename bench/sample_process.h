// The program as a user starts it: whole processes, in a folder of their own in which the sample line has been made.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "korvo/desktop/files.h"
#include "tests/support/files.h"

class SampleProcesses {
 public:
  explicit SampleProcesses(benchmark::State& state) : state_(state) {
    Run({ProjectFile("tools/make_sample"), korvo, folder / "sample"});
  }

  // With the folder as the home of the program's special folders. A failure ends the benchmark.
  void Run(std::vector<std::string> command) {
    command.insert(command.begin(), {"env", "KORVO_HOME=" + folder.path().string()});
    if (const ProgramResult result = RunProgram(command); result.status != 0) state_.SkipWithError(result.err.c_str());
  }

  const std::string korvo = kdutSpecialFolder(KdFolder::Program) / "korvo";
  const ScratchFolder folder;

 private:
  benchmark::State& state_;
};
