// One step of dragging a point of a 50 km line in a full-HD window: the snap, the preview and the new frame. The
// arguments are the height of the view in metres and the number of survey entities in the drawing.
#include <benchmark/benchmark.h>

#include "bench/long_route.h"
#include "bench/survey.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/commands/node_drag.h"
#include "korvo/app/application.h"
#include "korvo/editor/input.h"
#include "korvo/editor/picking.h"
#include "korvo/ui/renderer.h"

namespace {

void NodeDragStep(benchmark::State& state) {
  constexpr int kAllSnaps = KdSnap::End | KdSnap::Intersection | KdSnap::Nearest, kAperture = 10;
  const KdApplication application({.headless = true});  // for its fonts
  BenchPlan plan(LongRoute(50));
  if (state.range(1) > 0) AddSurvey(plan.database.modelSpace(), static_cast<int>(state.range(1)));
  const CPlaneDataSvr plane(OpenMode::Write);
  const CPlaneConfigSvr config(OpenMode::Read);
  const CPlaneLine& line = plane->routes[0]->right;
  const KdGePoint3d start = line.nodes[1].position;
  const KdUiViewport viewport{{start, static_cast<double>(state.range(0))}, {1920, 1080}};

  KdUiRenderer renderer(plan.database);
  NodeDrag drag(*config, line, 1);
  const auto step = [&](const KdGePoint3d& cursor) {
    const auto& preview = drag.Preview();
    benchmark::DoNotOptimize(kdedSnap(plan.database.modelSpace(), cursor, kAperture * viewport.unitsPerPixel(),
                                      kAllSnaps, {preview.begin(), preview.end()}));
    drag.NodeDragCallback(cursor);
    renderer.setLeftOut(preview);
    QImage frame = renderer.picture(viewport);
    renderer.paintOver(frame, viewport, preview, KdUiRenderer::Look::Normal);
  };
  step(start);
  double angle = 0;
  for (auto _ : state) step(start + KdGeVector3d::polar(angle += 0.1, 50));
}
BENCHMARK(NodeDragStep)->ArgsProduct({{1000, 50'000}, {0, kLargeSurvey}})->Unit(benchmark::kMillisecond);

}  // namespace
