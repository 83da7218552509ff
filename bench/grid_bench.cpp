// The route update with the coordinate grid and the azimuths on. The long route runs diagonally: its box grows with the
// square of its length, and the update must not.
#include <benchmark/benchmark.h>

#include "bench/long_route.h"

namespace {

void RouteUpdateWithGrid(benchmark::State& state) {
  CPlaneRoute route = LongRoute(static_cast<int>(state.range()));
  route.showGrid = route.showAzimuths = true;
  BenchPlan plan(std::move(route));
  for (auto _ : state) plan.Update();
  state.counters["entities"] = static_cast<double>(plan.database.modelSpace().entities().size());
}
// An update costs more while the heap grows, so both lengths run equally often, and their medians are to be compared.
BENCHMARK(RouteUpdateWithGrid)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(10)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace
