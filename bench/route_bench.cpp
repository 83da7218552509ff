// The route update and the chainage lookups, on a line of 50 km and on one four times as long.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "bench/long_route.h"
#include "ferrana/model/data_server.h"

namespace {

// The long route runs diagonally: with the grid on, its box grows with the square of its length and the update must
// not.
void UpdateRoute(benchmark::State& state, bool withGrid) {
  CPlaneRoute route = LongRoute(static_cast<int>(state.range()));
  route.showGrid = route.showAzimuths = withGrid;
  BenchPlan plan(std::move(route));
  for (auto _ : state) plan.Update();
  state.counters["entities"] = static_cast<double>(plan.database.modelSpace().entities().size());
}

// An update costs more while the heap grows, so both lengths run equally often, and their medians are to be compared.
void BothLengths(benchmark::internal::Benchmark* run) {
  run->Arg(50)->Arg(200)->Iterations(20)->Repetitions(7)->DisplayAggregatesOnly()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(UpdateRoute, plain, false)->Apply(BothLengths);
BENCHMARK_CAPTURE(UpdateRoute, withGrid, true)->Apply(BothLengths);

double HeapMegabytes() {
  const auto heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// The resident set, which also shows memory that the heap has freed but not given back.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The heap grows until the undo history is full, and must stop growing then.
void RouteUpdateMemory(benchmark::State& state) {
  constexpr int kUpdatesToFillHistory = 150;
  BenchPlan plan(LongRoute(50));
  for (int i = 0; i < kUpdatesToFillHistory; ++i) plan.Update();
  state.counters["MB_before"] = HeapMegabytes();
  state.counters["RSS_MB_before"] = ResidentMegabytes();
  for (auto _ : state) plan.Update();
  state.counters["MB_after"] = HeapMegabytes();
  state.counters["RSS_MB_after"] = ResidentMegabytes();
}
BENCHMARK(RouteUpdateMemory)->Iterations(1000)->Unit(benchmark::kMillisecond);

// From a chainage of the left line to its point and back, as a report does for each of its rows.
void ChainageThereAndBack(benchmark::State& state, bool keepChainage) {
  const BenchPlan plan(LongRoute(static_cast<int>(state.range())));
  const CPlaneDataSvr plane(OpenMode::Read);
  const CPlaneConfigSvr config(OpenMode::Read);
  const CPlaneRoute& route = *plane->routes[0];
  const LineChainage kept = route.LeftChainage(*config);

  double stake = 0;
  for (auto _ : state) {
    stake = std::fmod(stake + 777.7, route.GetLeftLength() - 1000);
    benchmark::DoNotOptimize(keepChainage
                                 ? kept.StakeAt(*kept.PointAt(stake, false))
                                 : route.GetLeftStakeByPos(*config, *route.GetLeftPosByStake(*config, stake, false)));
  }
}
BENCHMARK_CAPTURE(ChainageThereAndBack, kept, true)->Arg(50)->Arg(200);
BENCHMARK_CAPTURE(ChainageThereAndBack, single, false)->Arg(50)->Arg(200);

}  // namespace
