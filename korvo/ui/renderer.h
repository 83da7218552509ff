// Turns a drawing into pixels. The canvas keeps the picture and paints the cursor and previews over it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <memory>
#include <span>

#include "korvo/database/database.h"

// A view in a picture of a given size, in device pixels with y running down.
struct KdUiViewport {
  KdDbView view;
  QSize size;

  double unitsPerPixel() const { return view.height / size.height(); }
  KdGePoint3d toWorld(QPointF pixel) const {
    return view.center +
           KdGeVector3d{pixel.x() - size.width() / 2.0, size.height() / 2.0 - pixel.y()} * unitsPerPixel();
  }
  QPointF toPixel(const KdGePoint3d& point) const {
    const auto offset = (point - view.center) / unitsPerPixel();
    return {size.width() / 2.0 + offset.x, size.height() / 2.0 - offset.y};
  }
};

// Follows the changes of its database, which must outlive it.
class KdUiRenderer {
 public:
  explicit KdUiRenderer(KdDbDatabase& database);
  ~KdUiRenderer();

  // Entities that are being dragged stay out of the picture, and their changes do not outdate it.
  void setLeftOut(std::span<const KdDbObjectId> entities);

  // Model space on the dark background. It is painted again only when the viewport or the drawing has changed.
  const QImage& picture(const KdUiViewport& viewport);
  // Paints the same into an image of the viewport's size, which may be a part of a larger one, and lets go of the
  // picture: for a window that shows what it is given without keeping a copy.
  void paint(QImage& image, const KdUiViewport& viewport);
  // Threads that share the recording of what the drawing looks like, and a picture's painting (at most 8 of them); by
  // default one for each core. The picture does not depend on it.
  void setThreads(int count);

  enum class Look { Normal, Highlighted };
  // Paints a few entities over a copy of the picture.
  void paintOver(QImage& image, const KdUiViewport& viewport, std::span<const KdDbObjectId> entities, Look look,
                 const KdGeMatrix3d& transform = {});

 private:
  class Scene;
  std::unique_ptr<Scene> scene_;
};
