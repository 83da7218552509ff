#include "korvo/ui/renderer.h"

#include "korvo/ui/render/painter.h"

using namespace KdRender;

class KdUiRenderer::Scene {
 public:
  explicit Scene(KdDbDatabase& database) : lists(database), database_(database) {}

  const QImage& picture(const KdUiViewport& viewport) {
    catchUp();
    const Conditions now{viewport.view.center, viewport.view.height, viewport.size, database_.linetypeScale};
    if (std::exchange(paintedUnder_, now) == now) return picture_;

    if (picture_.size() != viewport.size) picture_ = QImage(viewport.size, QImage::Format_RGB32);
    picture_.fill(kBackground);
    paint(picture_, viewport, lists.modelSpace().batches(), Look::Normal, {});
    return picture_;
  }

  void catchUp() {
    if (lists.catchUp()) paintedUnder_.reset();
  }

  void paint(QImage& image, const KdUiViewport& viewport, std::span<const Batch> batches, Look look,
             const KdGeMatrix3d& transform) {
    if (image.isNull()) return;
    const double scale = 1 / viewport.unitsPerPixel();
    const auto origin = viewport.toPixel({});
    const KdGeMatrix3d toPixels{.xAxis = kXAxis * scale, .yAxis = kYAxis * -scale, .origin = {origin.x(), origin.y()}};
    Raster raster(reinterpret_cast<Rgb*>(image.bits()), image.width(), image.height(), coverage_);
    Painter(raster, lists, lettering_, {database_.linetypeScale, look == Look::Highlighted})
        .paint(batches, toPixels * transform);
  }

  BlockLists lists;

 private:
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
};

KdUiRenderer::KdUiRenderer(KdDbDatabase& database) : scene_(std::make_unique<Scene>(database)) {}

KdUiRenderer::~KdUiRenderer() = default;

void KdUiRenderer::setLeftOut(std::span<const KdDbObjectId> entities) {
  scene_->lists.setLeftOut({entities.begin(), entities.end()});
}

const QImage& KdUiRenderer::picture(const KdUiViewport& viewport) { return scene_->picture(viewport); }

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
