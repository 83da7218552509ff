// The sample line as a user meets it: from starting the program to its first picture.
#include <benchmark/benchmark.h>

#include "bench/sample_process.h"
#include "tests/support/files.h"

namespace {

// The time on the clock of a whole process, so it includes writing the picture to a file and leaving again.
void OpenSample(benchmark::State& state, const char* drawing) {
  SampleProcesses processes(state);
  const auto& folder = processes.folder;
  WriteWholeFile(folder / "look.scr", "@screenshot " + (folder / "first.png").string());
  for (auto _ : state)
    processes.Run({processes.korvo, folder / "sample" / drawing, "--headless", "--script", folder / "look.scr"});
}
BENCHMARK_CAPTURE(OpenSample, plan, "一号线.dxf")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenSample, profile, "一号线_主线_右线_纵断面.dxf")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
