// Repaints of a large survey in a full-HD window. The argument is the height of the view in metres.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "bench/survey.h"
#include "korvo/app/application.h"
#include "korvo/database/curves.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/input.h"
#include "korvo/editor/picking.h"
#include "korvo/editor/view.h"
#include "korvo/ui/main_window.h"
#include "korvo/ui/renderer.h"

namespace {

enum class Placing { InModelSpace, AsOneBlock };

// The order of the members matters: the application is built first and destroyed last, and the
// renderer comes after the database it refers to.
struct SurveyWindow {
  SurveyWindow(Placing placing, double viewHeight) {
    if (placing == Placing::AsOneBlock) {
      auto record = std::make_unique<KdDbBlockTableRecord>();
      // The reference is taken before the pointer is moved away. The record itself stays where it
      // is, so it can still be filled after the table owns it.
      auto& block = *record;
      block.name = "survey";
      const auto id = database.blocks().add(std::move(record));
      AddSurvey(block, kLargeSurvey);
      database.modelSpace().append(std::make_unique<KdDbBlockReference>(KdGePoint3d{}, id));
    } else {
      AddSurvey(database.modelSpace(), kLargeSurvey);
    }
    // Only a filled model space has the extents to centre on, so this comes last.
    viewport = {{database.modelSpace().extents().center(), viewHeight}, {1920, 1080}};
  }

  KdApplication application{{.headless = true}};  // for its fonts
  KdDbDatabase database;
  KdUiRenderer renderer{database};
  KdUiViewport viewport;
};

void Repaint(benchmark::State& state, Placing placing) {
  SurveyWindow window(placing, static_cast<double>(state.range()));
  // A first picture outside the timing keeps the cost of starting up out of the repaints;
  // FirstPicture measures that.
  window.renderer.picture(window.viewport);
  double zoom = 1.01;
  for (auto _ : state) {
    // The factor is inverted before each use, so a height of 5000 goes to about 4950 and back.
    // Each picture differs from the last, yet the view never drifts.
    window.viewport.view.height *= zoom = 1 / zoom;
    window.renderer.picture(window.viewport);
  }
}

void ViewHeights(benchmark::internal::Benchmark* benchmark) {
  for (const int height : {1, 100, 450, 1000, 2800, 4000, 5000, 50'000}) benchmark->Arg(height);
  benchmark->Unit(benchmark::kMillisecond);
}

void FirstPicture(benchmark::State& state) {
  SurveyWindow window(Placing::InModelSpace, 5000);
  // A new renderer each time, so nothing is carried over from an earlier picture.
  for (auto _ : state) KdUiRenderer(window.database).picture(window.viewport);
}

void PictureAfterRedraw(benchmark::State& state) {
  constexpr int kRedrawn = 10'000;
  SurveyWindow window(Placing::InModelSpace, 5000);
  window.renderer.picture(window.viewport);
  // Default ids at first, since nothing has been drawn yet; from the second round on, each one
  // names the line of the round before.
  KdDbObjectIdArray ids(kRedrawn);
  for (auto _ : state) {
    // Erasing and appending stay outside the timing, which covers only the picture that has to
    // take in the changes.
    state.PauseTiming();
    for (int i = 0; i < kRedrawn; ++i) {
      const auto start = kSurveyCorner + KdGeVector3d{i / 2.0, i / 2.0};
      kddbErase(ids[i]);
      ids[i] = window.database.modelSpace().append(std::make_unique<KdDbLine>(start, start + kYAxis * 10));
    }
    state.ResumeTiming();
    window.renderer.picture(window.viewport);
  }
}

void Snap(benchmark::State& state, Placing placing) {
  constexpr int kAllSnaps = KdSnap::End | KdSnap::Intersection | KdSnap::Nearest, kAperture = 10;
  SurveyWindow window(placing, static_cast<double>(state.range()));
  // The aperture is given in pixels and converted to drawing units: with 5000 m over 1080 pixels,
  // 10 pixels reach about 46 m.
  const auto snap = [&] {
    return kdedSnap(window.database.modelSpace(), window.viewport.view.center,
                    kAperture * window.viewport.unitsPerPixel(), kAllSnaps);
  };
  snap();
  for (auto _ : state) benchmark::DoNotOptimize(snap());
}

// The window shows the survey whole, and each move of the mouse is painted at once. With the argument 1 the view is
// zoomed a little at each move too, so that the drawing has to be painted anew.
void MoveCrosshair(benchmark::State& state) {
  KdApplication application({.headless = true});
  application.start();
  AddSurvey(kdDocManagerPtr()->activeDocument()->database().modelSpace(), kLargeSurvey);
  kdedZoomExtents();
  QWidget& canvas = application.window().canvas();
  application.window().resize(1920, 1080);
  QApplication::processEvents();
  const bool zooms = state.range() != 0;
  // Read after the resize has been processed, and kept fixed so that zooming in and out returns to
  // the same view.
  const KdGePoint3d middle = kdedCurrentView().center;
  double zoom = 1.01;
  int step = 0;
  for (auto _ : state) {
    // The position alternates between x = 420 and x = 400, so every event is a real move.
    const QPointF at(400 + ++step % 2 * 20, 300);
    QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(&canvas, &move);
    if (zooms) kdedZoomAbout(middle, zoom = 1 / zoom);
    // Widgets queue their repaints, so the events are processed here to bring the painting into
    // the measured time.
    QApplication::processEvents();
  }
}

BENCHMARK(MoveCrosshair)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Survey, Placing::InModelSpace)->Apply(ViewHeights);
BENCHMARK_CAPTURE(Repaint, InsertedSurvey, Placing::AsOneBlock)->Apply(ViewHeights);
BENCHMARK(FirstPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureAfterRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Snap, InsertedSurvey, Placing::AsOneBlock)->Arg(5000)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
