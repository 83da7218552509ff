// Opening and saving large surveys, each beside what another reader or the disk takes for the same file, and a text
// full of codes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "bench/survey.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"

namespace {

// A file of the temporary folder that lives as long as the benchmarks.
struct SurveyFile {
  explicit SurveyFile(std::string_view name) : path(std::filesystem::temp_directory_path() / name) {}
  ~SurveyFile() { std::filesystem::remove(path); }

  std::filesystem::path path;
};

const std::filesystem::path& SurveyPath() {
  static const SurveyFile file = [] {
    SurveyFile made(fmt::format("survey-{}.dxf", getpid()));
    KdDbDatabase survey;
    AddSurvey(survey.modelSpace(), kLargeSurvey);
    if (const auto saved = kddbSaveDrawing(survey, made.path); !saved) throw std::runtime_error(saved.why());
    return made;
  }();
  return file.path;
}

const std::filesystem::path& R12SurveyPath() {
  static const SurveyFile file = [] {
    SurveyFile made(fmt::format("survey-r12-{}.dxf", getpid()));
    if (const auto written = kdutReplaceFile(made.path, R12Survey(kLargeSurvey)); !written)
      throw std::runtime_error(written.why());
    return made;
  }();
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
void Open(benchmark::State& state, const std::filesystem::path& path) {
  state.counters["file_MB"] = std::filesystem::file_size(path) / 1e6;
  ForgetPeakMemory();
  for (auto _ : state) {
    const auto survey = kddbReadDrawing(path);
    benchmark::DoNotOptimize((*survey)->modelSpace().extents());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}

void OpenWithOgrinfo(benchmark::State& state, const std::filesystem::path& path) {
  const std::string command = fmt::format("ogrinfo -al -so '{}' >/dev/null 2>&1", path.string());
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("ogrinfo failed");
}

void OpenSurvey(benchmark::State& state) { Open(state, SurveyPath()); }
BENCHMARK(OpenSurvey)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenSurveyWithOgrinfo(benchmark::State& state) { OpenWithOgrinfo(state, SurveyPath()); }
BENCHMARK(OpenSurveyWithOgrinfo)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Points, texts, lines and polylines of vertex records, as older surveying programs write them.
void OpenR12Survey(benchmark::State& state) { Open(state, R12SurveyPath()); }
BENCHMARK(OpenR12Survey)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenR12SurveyWithOgrinfo(benchmark::State& state) { OpenWithOgrinfo(state, R12SurveyPath()); }
BENCHMARK(OpenR12SurveyWithOgrinfo)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void SaveOpenedSurvey(benchmark::State& state) {
  const auto survey = kddbReadDrawing(SurveyPath());
  for (auto _ : state)
    if (!kddbSaveDrawing(**survey, SurveyPath())) state.SkipWithError("the save failed");
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(SurveyPath()));
}
BENCHMARK(SaveOpenedSurvey)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What the disk allows: the same bytes, replaced as safely as a save replaces them.
void SaveSurveyBytes(benchmark::State& state) {
  const auto bytes = kdutReadFile(SurveyPath());
  for (auto _ : state)
    if (!kdutReplaceFile(SurveyPath(), *bytes)) state.SkipWithError("the write failed");
  state.SetBytesProcessed(state.iterations() * bytes->size());
}
BENCHMARK(SaveSurveyBytes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
