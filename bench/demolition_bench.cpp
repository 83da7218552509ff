// The demolition-area statistics along a 50 km double track. Every one of the buildings stands inside a zone, so each
// is matched with its text, copied and labelled.
#include <benchmark/benchmark.h>

#include "bench/long_route.h"
#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/map/demolition/buildings.h"
#include "ferrana/map/demolition/statistics.h"

namespace {

constexpr char kBuildingLayer[] = "JMD";

// In rows of eight across the line.
void AddBuildings(const KdGeCurve& line, int count) {
  constexpr int kPerRow = 8;
  constexpr double kSize = 5, kPitch = 12;
  const Pen pen = Pen().On(kBuildingLayer);
  for (int i = 0; i < count; ++i) {
    const double distance = line.length() * (i - i % kPerRow) / count;
    const double offset = kPitch * (i % kPerRow - (kPerRow - 1) / 2.0);
    const KdGePoint3d middle = GetOffsetPointAtDist(line, distance, offset, Side::Left)->point;
    pen.Rectangle(middle - KdGeVector3d{kSize, kSize} / 2, kSize, kSize);
    pen.Text("砖" + std::to_string(1 + i % 7), middle, {.height = 1, .align = TextAlign::Centered});
  }
}

void DemolitionAreas(benchmark::State& state) {
  CPlaneRoute route = LongRoute(50);
  route.right.Calc();
  route.left.Calc();
  const KdGeCurve curves[] = {route.right.centreLine, route.left.centreLine};
  BenchPlan plan(std::move(route));
  AddBuildings(curves[0], static_cast<int>(state.range()));

  for (auto _ : state) {
    RunAreaStatistics(SelectLayerEntities(kBuildingLayer), curves, {}, [](int) {});
    state.counters["floor area"] = SumAreaTexts(kEngineeringZone) + SumAreaTexts(kEnvironmentalZone);

    state.PauseTiming();
    KdDbObjectIdArray statistics = SelectStatistics();
    EraseEntities(statistics);
    state.ResumeTiming();
  }
}
BENCHMARK(DemolitionAreas)->Arg(12'500)->Arg(50'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
