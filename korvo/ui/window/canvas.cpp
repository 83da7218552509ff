#include "korvo/ui/window/canvas.h"

#include <QApplication>
#include <QPainter>
#include <QtEvents>

#include "korvo/editor/interpreter.h"
#include "korvo/editor/view.h"
#include "korvo/ui/window/command_field.h"
#include "korvo/ui/window/cursor.h"

namespace {

constexpr double kZoomPerNotch = 1.25;
constexpr double kWheelUnitsPerNotch = 120;
constexpr QSize kLeastSize{200, 150};

void postMouse(KdEdEvent::Kind kind, const KdGePoint3d& point, Qt::KeyboardModifiers modifiers = {}) {
  kdedInterpreter().post({.kind = kind, .point = point, .shifted = modifiers.testFlag(Qt::ShiftModifier)});
}

}  // namespace

KdUiCanvas::KdUiCanvas(std::function<void(const KdGePoint3d&)> onCursor) : onCursor_(std::move(onCursor)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::BlankCursor);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setMinimumSize(kLeastSize);
  kdDocManagerPtr()->addReactor(this);
}

KdUiCanvas::~KdUiCanvas() {
  kdDocManagerPtr()->removeReactor(this);
  for (auto& [database, renderer] : renderers_) database->removeReactor(this);
}

void KdUiCanvas::documentToBeDestroyed(KdApDocument& document) {
  if (renderers_.erase(&document.database())) document.database().removeReactor(this);
}

void KdUiCanvas::objectChanged(KdDbObjectId, KdDbObjectId) {
  if (!std::exchange(frameIsStale_, true)) update();
}

void KdUiCanvas::refresh() {
  frameIsStale_ = true;
  update();
  reportCursor();
}

KdUiViewport KdUiCanvas::viewport() const { return {kdedCurrentView(), size()}; }

KdUiRenderer& KdUiCanvas::rendererOf(KdDbDatabase& database) {
  const auto [place, isNew] = renderers_.try_emplace(&database, database);
  if (isNew) database.addReactor(this);
  return place->second;
}

void KdUiCanvas::composeFrame() {
  frameIsStale_ = false;
  frame_ = {};  // lets go of the renderer's picture, which it can then paint in place
  const auto* document = kdDocManagerPtr()->activeDocument();
  if (!document) return;

  auto& interpreter = kdedInterpreter();
  auto& renderer = rendererOf(document->database());
  const KdUiViewport pixels{kdedCurrentView(), size() * devicePixelRatioF()};
  const auto* drag = interpreter.prompt() ? interpreter.prompt()->drag : nullptr;
  renderer.setLeftOut(drag ? drag->entities : std::span<const KdDbObjectId>{});
  frame_ = renderer.picture(pixels);
  if (const auto& selected = interpreter.selection().ids(); !selected.empty())
    renderer.paintOver(frame_, pixels, selected, KdUiRenderer::Look::Highlighted);
  if (drag) renderer.paintOver(frame_, pixels, drag->entities, KdUiRenderer::Look::Normal, drag->shown);
}

void KdUiCanvas::paintEvent(QPaintEvent*) {
  if (frameIsStale_ || frame_.size() != size() * devicePixelRatioF()) composeFrame();
  QPainter painter(this);
  if (frame_.isNull()) return painter.fillRect(rect(), Qt::black);
  painter.drawImage(rect(), frame_);
  if (mouse_ && !grabbed_) kduiPaintCursor(painter, viewport(), *mouse_);
}

void KdUiCanvas::reportCursor() const {
  if (!mouse_) return;
  const auto snap = kdedInterpreter().snap();
  onCursor_(snap ? snap->point : viewport().toWorld(*mouse_));
}

void KdUiCanvas::followMouse(QPointF position) {
  mouse_ = position;
  if (grabbed_) {
    const auto shown = viewport();
    kdedSetCurrentView({shown.view.center + (*grabbed_ - shown.toWorld(position)), shown.view.height});
  } else {
    postMouse(KdEdEvent::Kind::Move, viewport().toWorld(position));
  }
  reportCursor();
  update();
}

void KdUiCanvas::mouseMoveEvent(QMouseEvent* event) {
  // A dialog that opens during a pan takes the release of the button with it.
  if (grabbed_ && !event->buttons().testFlag(Qt::MiddleButton)) endPan();
  followMouse(event->position());
}

void KdUiCanvas::mousePressEvent(QMouseEvent* event) {
  const auto point = viewport().toWorld(event->position());
  if (event->button() == Qt::MiddleButton) {
    grabbed_ = point;
    return setCursor(Qt::ClosedHandCursor);
  }
  kdedInterpreter().window()->focusCommandLine();
  if (event->button() == Qt::LeftButton) {
    pressedAt_ = event->position();
    postMouse(KdEdEvent::Kind::Click, point, event->modifiers());
  } else if (event->button() == Qt::RightButton) {
    kduiEnterOrRepeat();
  }
}

void KdUiCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return endPan();
  const bool dragged = (event->position() - pressedAt_).manhattanLength() > QApplication::startDragDistance();
  if (event->button() == Qt::LeftButton && dragged)
    postMouse(KdEdEvent::Kind::DragEnd, viewport().toWorld(event->position()), event->modifiers());
}

void KdUiCanvas::endPan() {
  grabbed_.reset();
  setCursor(Qt::BlankCursor);
  update();
}

void KdUiCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) kdedZoomExtents();
  if (event->button() == Qt::LeftButton) postMouse(KdEdEvent::Kind::DoubleClick, viewport().toWorld(event->position()));
}

void KdUiCanvas::wheelEvent(QWheelEvent* event) {
  kdedZoomAbout(viewport().toWorld(event->position()),
                std::pow(kZoomPerNotch, event->angleDelta().y() / kWheelUnitsPerNotch));
  followMouse(event->position());
}

void KdUiCanvas::leaveEvent(QEvent*) {
  mouse_.reset();
  update();
}
