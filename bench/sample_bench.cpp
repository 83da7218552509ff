// The sample line as a user meets it: from starting the program to its first picture.
#include <benchmark/benchmark.h>

#include "korvo/desktop/files.h"
#include "tests/support/files.h"

namespace {

// The time on the clock of a whole process, so it includes writing the picture to a file and leaving again.
void OpenSample(benchmark::State& state, const char* drawing) {
  const ScratchFolder folder;
  const std::string korvo = kdutSpecialFolder(KdFolder::Program) / "korvo";
  const auto run = [&](std::vector<std::string> command) {
    command.insert(command.begin(), {"env", "KORVO_HOME=" + folder.path().string()});
    if (const ProgramResult result = RunProgram(command); result.status != 0) state.SkipWithError(result.err.c_str());
  };
  run({ProjectFile("tools/make_sample"), korvo, folder / "sample"});
  WriteWholeFile(folder / "look.scr", "@screenshot " + (folder / "first.png").string());
  for (auto _ : state) run({korvo, folder / "sample" / drawing, "--headless", "--script", folder / "look.scr"});
}
BENCHMARK_CAPTURE(OpenSample, plan, "一号线.dxf")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenSample, profile, "一号线_主线_右线_纵断面.dxf")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
