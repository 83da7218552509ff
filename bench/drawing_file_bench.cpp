// Opening and saving a large survey, with GDAL reading the same file for comparison, and a text full of codes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "bench/survey.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"

namespace {

struct SurveyFile {
  SurveyFile() {
    KdDbDatabase survey;
    AddSurvey(survey.modelSpace(), kLargeSurvey);
    if (const auto saved = kddbSaveDrawing(survey, path); !saved) throw std::runtime_error(saved.why());
  }
  ~SurveyFile() { std::filesystem::remove(path); }

  std::filesystem::path path = std::filesystem::temp_directory_path() / fmt::format("survey-{}.dxf", getpid());
};

const std::filesystem::path& SurveyPath() {
  static const SurveyFile file;
  return file.path;
}

void ForgetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Of the whole process, so it tells most when the benchmark runs by itself.
double PeakMegabytes() {
  constexpr std::string_view kLabel = "VmHWM:";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(kLabel)) return kdutLeadingReal(kdutTrim(line.substr(kLabel.size()))) * 1024 / 1e6;
  return 0;
}

// Up to where it can be shown: with its entities measured and indexed.
void OpenSurvey(benchmark::State& state) {
  state.counters["file_MB"] = std::filesystem::file_size(SurveyPath()) / 1e6;
  ForgetPeakMemory();
  for (auto _ : state) {
    const auto survey = kddbReadDrawing(SurveyPath());
    benchmark::DoNotOptimize((*survey)->modelSpace().extents());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(OpenSurvey)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenSurveyWithOgrinfo(benchmark::State& state) {
  const std::string command = fmt::format("ogrinfo -al -so '{}' >/dev/null 2>&1", SurveyPath().string());
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("ogrinfo failed");
}
BENCHMARK(OpenSurveyWithOgrinfo)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void SaveOpenedSurvey(benchmark::State& state) {
  const auto survey = kddbReadDrawing(SurveyPath());
  for (auto _ : state)
    if (!kddbSaveDrawing(**survey, SurveyPath())) state.SkipWithError("the save failed");
}
BENCHMARK(SaveOpenedSurvey)->Unit(benchmark::kMillisecond)->Iterations(3);

// A paragraph text of as many line breaks as the argument: the time grows with the length of the text alone.
void OpenTextOfManyCodes(benchmark::State& state) {
  std::string contents;
  for (int64_t i = 0; i < state.range(); ++i) contents += "\\P";
  const std::string bytes = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n40\n1\n1\n" + contents + "\n0\nENDSEC\n0\nEOF\n";
  for (auto _ : state) {
    const auto drawing = kddbParseDrawing(bytes);
    benchmark::DoNotOptimize((*drawing)->modelSpace().extents());
  }
  state.SetComplexityN(state.range());
}
BENCHMARK(OpenTextOfManyCodes)->RangeMultiplier(10)->Range(1000, 100'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
