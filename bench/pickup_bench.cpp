// Picking the ground of a 50 km line from a survey of 200,000 spot heights, which come with 467,000 other entities.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/long_route.h"
#include "bench/survey.h"
#include "ferrana/model/data_server.h"
#include "ferrana/profile/pickup/line_elevations.h"
#include "ferrana/profile/pickup/samples.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSurveyEntities = 666'680;

// The survey is cut into equal sheets, which are centred on the line at equal distances.
void PlaceSurvey(KdDbDatabase& database, const KdGeCurve& line, int sheets) {
  for (int i = 0; i < sheets; ++i) {
    auto record = std::make_unique<KdDbBlockTableRecord>();
    record->name = "sheet" + std::to_string(i);
    const KdDbPtr<KdDbBlockTableRecord> sheet{database.blocks().add(std::move(record))};
    AddSurvey(*sheet, kSurveyEntities / sheets);
    const KdGeVector3d shift = *line.pointAtDist(line.length() * (i + 0.5) / sheets) - sheet->extents().center();
    database.modelSpace().append(std::make_unique<KdDbBlockReference>(KdGePoint3d{} + shift, sheet->objectId()));
  }
}

// Twenty sheets cover the line; a single one lies mostly far from it.
void PickGround(benchmark::State& state) {
  BenchPlan plan(LongRoute(50));
  const LineChainage line = CPlaneDataSvr(OpenMode::Read)->routes[0]->RightChainage();
  PlaceSurvey(plan.database, line.CentreLine(), static_cast<int>(state.range()));

  std::chrono::duration<double, std::milli> longestPause{};  // of the progress bar
  for (auto _ : state) {
    auto moved = Clock::now();
    const auto samples = CollectSamples(plan.database.modelSpace(), {.layerText = "高程点"});
    const auto points = ExtractLineElevs(line, samples, [&](int) {
      const auto before = std::exchange(moved, Clock::now());
      longestPause = std::max<decltype(longestPause)>(longestPause, moved - before);
    });
    state.counters["samples"] = static_cast<double>(samples.size());
    state.counters["points"] = static_cast<double>(points.size());
  }
  state.counters["longest_pause_ms"] = longestPause.count();
}
BENCHMARK(PickGround)->Arg(20)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
