/*
 * Reads and changes the view stored in the shown database, and relates it to the pixels of the
 * canvas. The zooms all end in kdedSetCurrentView(), which ignores an unusable view, clamps any
 * other and refreshes the window. Reading checks and clamps again, because the stored view may
 * have come from elsewhere.
 */
#include "korvo/editor/view.h"

#include "korvo/editor/documents.h"
#include "korvo/editor/interpreter.h"

namespace {

constexpr KdDbView kNewDrawingView{.center = {800, 800}, .height = 2000};
// Metres. At the least height a pixel is still a hundred rounding steps of a survey coordinate.
constexpr double kLeastHeight = 1e-3, kGreatestHeight = 1e9, kFarthestCenter = 1e12;
constexpr double kExtentsMargin = 0.03;  // of the longer side

// Without a window the default size stands in, so the aspect and the units per pixel still have
// something to divide by.
KdEdCanvasSize canvasSize() {
  const auto* window = kdedInterpreter().window();
  return window ? window->canvasSize() : KdEdCanvasSize{};
}

// A NaN height fails the comparison too; an infinite one passes and is clamped afterwards.
bool isUsable(const KdDbView& view) { return view.center.isFinite() && view.height > 0; }

KdDbView withinLimits(const KdDbView& view) {
  const auto limit = [](double coordinate) { return std::clamp(coordinate, -kFarthestCenter, kFarthestCenter); };
  return {{limit(view.center.x), limit(view.center.y)}, std::clamp(view.height, kLeastHeight, kGreatestHeight)};
}

}  // namespace

KdDbDatabase* kdedShownDatabase() {
  const auto* document = kdDocManagerPtr()->activeDocument();
  return document ? &document->database() : kddbWorkingDatabase();
}

KdDbView kdedCurrentView() {
  const auto* database = kdedShownDatabase();
  return database && database->view && isUsable(*database->view) ? withinLimits(*database->view) : kNewDrawingView;
}

void kdedSetCurrentView(const KdDbView& view) {
  auto* database = kdedShownDatabase();
  if (!database || !isUsable(view)) return;
  database->view = withinLimits(view);
  kdedInterpreter().refreshWindow();
}

double kdedViewAspect() {
  const auto size = canvasSize();
  return static_cast<double>(size.width) / size.height;
}

double kdedUnitsPerPixel() { return kdedCurrentView().height / canvasSize().height; }

void kdedZoomAbout(const KdGePoint3d& point, double factor) {
  const auto view = kdedCurrentView();
  // Clamped before the center is worked out, so that at a limit the center moves by the ratio
  // really applied. With factor 2, a height of 2000 becomes 1000 and the center ends half as far
  // from the point.
  const double height = std::clamp(view.height / factor, kLeastHeight, kGreatestHeight);
  kdedSetCurrentView({point + (view.center - point) * (height / view.height), height});
}

void kdedZoomWindow(const KdGeExtents& box) {
  // The width has to fit as well: at an aspect of 1.5, a box 300 wide and 100 high needs a height
  // of 200.
  const double height = std::max(box.height(), box.width() / kdedViewAspect());
  kdedSetCurrentView({box.center(), height > 0 ? height : kdedCurrentView().height});
}

void kdedZoomExtents() {
  const auto* database = kdedShownDatabase();
  const auto box = database ? database->modelSpace().extents() : KdGeExtents{};
  if (box.isEmpty()) return kdedSetCurrentView(kNewDrawingView);
  kdedZoomWindow(box.grownBy(kExtentsMargin * std::max(box.width(), box.height())));
}
