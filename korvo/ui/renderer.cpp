#include "korvo/ui/renderer.h"

#include <algorithm>
#include <deque>

#include "korvo/desktop/cores.h"
#include "korvo/ui/render/painter.h"

using namespace KdRender;

namespace {

// A band of fewer rows would cost more in walking the lists than it saves in pixels.
constexpr int kFewestRowsPerBand = 64;
// Beyond this, each band walks the whole list for too little painting.
constexpr int kMostBands = 8;

int HandsOfThisMachine() { return std::clamp(static_cast<int>(kdutThreadsFor(0)), 1, kMostBands); }

Pixels PixelsOf(QImage& image) {
  return {reinterpret_cast<Rgb*>(image.bits()), image.width(), image.height(),
          static_cast<int>(image.bytesPerLine() / sizeof(Rgb))};
}

}  // namespace

class KdUiRenderer::Scene {
 public:
  explicit Scene(KdDbDatabase& database) : lists(database), database_(database) {}

  const QImage& picture(const KdUiViewport& viewport) {
    catchUp();
    const Conditions now{viewport.view.center, viewport.view.height, viewport.size, database_.linetypeScale};
    if (std::exchange(paintedUnder_, now) == now) return picture_;

    if (picture_.size() != viewport.size) {
      picture_ = {};  // before the new one is made, which would otherwise live beside it for a moment
      picture_ = QImage(viewport.size, QImage::Format_RGB32);
    }
    picture_.fill(kBackground);
    paintInBands(picture_, viewport);
    return picture_;
  }

  void paintInPlace(QImage& image, const KdUiViewport& viewport) {
    picture_ = {};
    paintedUnder_.reset();
    catchUp();
    image.fill(kBackground);
    paintInBands(image, viewport);
  }

  void setHands(int hands) {
    lists.setThreads(static_cast<unsigned>(std::max(hands, 1)));
    hands = std::clamp(hands, 1, kMostBands);
    if (std::exchange(hands_, hands) != hands) paintedUnder_.reset();
  }

  void catchUp() {
    if (lists.catchUp()) paintedUnder_.reset();
  }

  void paint(QImage& image, const KdUiViewport& viewport, std::span<const Batch> batches, Look look,
             const KdGeMatrix3d& transform) {
    if (image.isNull()) return;
    Raster raster(PixelsOf(image), coverage_);
    Painter(raster, lists, lettering_, {database_.linetypeScale, look == Look::Highlighted})
        .paint(batches, toPixelsOf(viewport) * transform);
  }

  BlockLists lists;

 private:
  static KdGeMatrix3d toPixelsOf(const KdUiViewport& viewport) {
    const double scale = 1 / viewport.unitsPerPixel();
    const auto origin = viewport.toPixel({});
    return {.xAxis = kXAxis * scale, .yAxis = kYAxis * -scale, .origin = {origin.x(), origin.y()}};
  }

  // Each band of rows is painted by a painter of its own, which passes over the shapes that cannot reach its rows and
  // sets its rows just as one painter of the whole picture would: the picture is the same for any number of bands,
  // unless blocks show more than can be painted, where each band gives up on its own.
  void paintInBands(QImage& image, const KdUiViewport& viewport) {
    const int bands = std::clamp(image.height() / kFewestRowsPerBand, 1, hands_);
    if (bands == 1) return paint(image, viewport, lists.modelSpace().batches(), Look::Normal, {});

    lists.recordReachable();
    while (std::ssize(bandTools_) < bands) bandTools_.emplace_back();
    const auto toPixels = toPixelsOf(viewport);
    const auto pixels = PixelsOf(image);
    const auto paintBand = [&](int band) {
      auto& [coverage, lettering] = bandTools_[band];
      const Rows rows{image.height() * band / bands, image.height() * (band + 1) / bands};
      Raster raster(pixels, coverage, rows);
      Painter(raster, lists, lettering, {database_.linetypeScale}).paint(lists.modelSpace().batches(), toPixels);
    };
    kdutInPieces(
        bands, bands,
        [&](std::size_t first, std::size_t end) {
          for (auto band = first; band < end; ++band) paintBand(static_cast<int>(band));
        },
        1);
  }

  // What a painter of one band keeps between pictures.
  struct BandTools {
    Coverage coverage;
    Lettering lettering;
  };

  // All that the picture depends on beside the objects of the drawing.
  struct Conditions {
    KdGePoint3d center;
    double height;
    QSize size;
    double linetypeScale;

    bool operator==(const Conditions&) const = default;
  };

  const KdDbDatabase& database_;
  Lettering lettering_;
  Coverage coverage_;
  QImage picture_;
  std::optional<Conditions> paintedUnder_;
  int hands_ = HandsOfThisMachine();
  std::deque<BandTools> bandTools_;
};

KdUiRenderer::KdUiRenderer(KdDbDatabase& database) : scene_(std::make_unique<Scene>(database)) {}

KdUiRenderer::~KdUiRenderer() = default;

void KdUiRenderer::setLeftOut(std::span<const KdDbObjectId> entities) {
  scene_->lists.setLeftOut({entities.begin(), entities.end()});
}

const QImage& KdUiRenderer::picture(const KdUiViewport& viewport) { return scene_->picture(viewport); }

void KdUiRenderer::paint(QImage& image, const KdUiViewport& viewport) { scene_->paintInPlace(image, viewport); }

void KdUiRenderer::setThreads(int count) { scene_->setHands(count); }

void KdUiRenderer::paintOver(QImage& image, const KdUiViewport& viewport, std::span<const KdDbObjectId> entities,
                             Look look, const KdGeMatrix3d& transform) {
  if (entities.empty()) return;
  scene_->catchUp();
  std::vector<KdDbPtr<const KdDbEntity>> opened;
  std::vector<const KdDbEntity*> shown;
  for (const auto id : entities)
    if (const auto& entity = opened.emplace_back(id)) shown.push_back(entity.get());

  const Batch batch(shown, scene_->lists.styles());
  if (image.depth() != 32) image.convertTo(QImage::Format_RGB32);
  scene_->paint(image, viewport, {&batch, 1}, look, transform);
}
