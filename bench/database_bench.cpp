// What editing costs beside a survey of 200,000 entities, with undo on.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/survey.h"
#include "korvo/database/curves.h"
#include "korvo/database/custom_object.h"

namespace {

constexpr int kRouteSize = 10'000;

double HeapMegabytes() {
  // Large blocks are mapped outside the arena and counted only in hblkhd, so both figures are
  // needed.
  const auto heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / 1e6;
}

// Keeps the ids of what it drew, as a plug-in's route does.
class Route final : public KdDbCustomObject {
 public:
  std::string_view isA() const override { return "Route"; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override {
    // The count comes first because it sizes the array for the ids. WriteDwgFields must keep the
    // same order.
    drawn_.resize(filer.readCount());
    for (auto& id : drawn_) id = filer.readHardPointerId();
    return filer.status();
  }
  void WriteDwgFields(KdDbWriteFiler& filer) const override {
    filer.writeCount(drawn_.size());
    for (const auto id : drawn_) filer.writeHardPointerId(id);
  }

  // A tick and a label at every stake.
  void Redraw(const KdGePoint3d& start) {
    // The exchange empties drawn_ before anything is erased, so Add collects only the ids of the
    // new drawing.
    for (const auto id : std::exchange(drawn_, {})) kddbErase(id);
    // Each stake takes two entities, so 5000 stakes make up the 10,000 of kRouteSize.
    for (int stake = 0; stake < kRouteSize / 2; ++stake) {
      const auto at = start + kXAxis * stake;
      auto label = std::make_unique<KdDbText>();
      label->text = "K12+" + std::to_string(stake);
      label->horizontalMode = KdTextHorzMode::Middle;
      label->alignmentPoint = at;
      Add(std::move(label));
      Add(std::make_unique<KdDbLine>(at, at + kYAxis));
    }
  }

 private:
  void Add(std::unique_ptr<KdDbEntity> entity) {
    entity->layer = "Route_Layer_百米标";
    // The route must already belong to a database here, which is why RouteUpdate adds it to the
    // named objects before the first Redraw.
    drawn_.push_back(database()->modelSpace().append(std::move(entity)));
  }

  KdDbObjectIdArray drawn_;
};

struct Drawing {
  // The order matters: the centre needs the filled survey, the query pays in advance for whatever
  // a first query costs, and undo starts last, so that filling the drawing is no part of the
  // history.
  Drawing() {
    AddSurvey(database->modelSpace(), kLargeSurvey);
    centre = database->modelSpace().extents().center();
    Pick();
    database->history().enable();
  }
  void Pick() const { benchmark::DoNotOptimize(database->modelSpace().entitiesIn(KdGeExtents::around(centre, 5))); }

  std::unique_ptr<KdDbDatabase> database = std::make_unique<KdDbDatabase>();
  KdGePoint3d centre;
};

// The heap shows whether memory stays flat once the history is full.
void RouteUpdate(benchmark::State& state, bool thenPick) {
  const Drawing drawing;
  const auto route = drawing.database->namedObjects().add("route", std::make_unique<Route>());
  for (auto _ : state) {
    // The pointer is a temporary that ends with this statement, so the route is no longer open for
    // writing when the step ends.
    KdDbPtr<Route>(route, OpenMode::Write)->Redraw(drawing.centre);
    drawing.database->history().endStep();
    if (thenPick) drawing.Pick();
  }
  state.counters["heap_MB"] = HeapMegabytes();
}
BENCHMARK_CAPTURE(RouteUpdate, alone, false)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RouteUpdate, thenPick, true)->Iterations(200)->Unit(benchmark::kMillisecond);

void MoveOneEntityThenPick(benchmark::State& state) {
  const Drawing drawing;
  const auto entities = drawing.database->modelSpace().entities();
  std::size_t next = 0;
  for (auto _ : state) {
    // The index wraps round, so any number of iterations is valid as long as the drawing has
    // entities.
    const auto id = entities[next++ % entities.size()]->objectId();
    KdDbPtr<KdDbEntity>(id, OpenMode::Write)->transformBy(KdGeMatrix3d::translation(kXAxis));
    drawing.database->history().endStep();
    drawing.Pick();
  }
}
BENCHMARK(MoveOneEntityThenPick)->Iterations(20'000)->Unit(benchmark::kMicrosecond);

void FillAndIndexSurvey(benchmark::State& state) {
  const double before = HeapMegabytes();
  for (auto _ : state) {
    const Drawing drawing;
    // Read while the drawing is still alive. Subtracting the figure from before the loop leaves
    // out what the process already held.
    state.counters["heap_MB"] = HeapMegabytes() - before;
  }
}
BENCHMARK(FillAndIndexSurvey)->Unit(benchmark::kMillisecond);

}  // namespace
