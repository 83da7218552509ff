/*
 * Paints the active document with a crosshair over it, and turns mouse input into editor events,
 * pans and zooms. A paint event takes one of two ways: straight into the window's pixels, where a
 * saved patch is put back when only the cursor moved, or through a frame of the canvas's own, with
 * the cursor drawn on top. Each way has its own stale flag, and changes to the drawing set both.
 * Each database shown gets one renderer and one reactor, which must go before the database does.
 */
#include "korvo/ui/window/canvas.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QtEvents>
#include <cstring>

#include "korvo/editor/interpreter.h"
#include "korvo/editor/view.h"
#include "korvo/ui/window/command_field.h"
#include "korvo/ui/window/cursor.h"

namespace {

constexpr double kZoomPerNotch = 1.25;
// Qt counts the wheel in eighths of a degree, and a usual notch is 15 degrees.
constexpr double kWheelUnitsPerNotch = 120;
constexpr QSize kLeastSize{200, 150};

// Both images must have four bytes to a pixel, and `under` must fit inside `pixels` at `at`, for
// nothing is clipped here. An empty `under` has no rows and changes nothing.
void putBack(QImage& pixels, const QImage& under, QPoint at) {
  const auto bytes = static_cast<std::size_t>(under.bytesPerLine());
  for (int y = 0; y < under.height(); ++y)
    std::memcpy(pixels.scanLine(at.y() + y) + at.x() * 4, under.constScanLine(y), bytes);
}

void postMouse(KdEdEvent::Kind kind, const KdGePoint3d& point, Qt::KeyboardModifiers modifiers = {}) {
  kdedInterpreter().post({.kind = kind, .point = point, .shifted = modifiers.testFlag(Qt::ShiftModifier)});
}

}  // namespace

KdUiCanvas::KdUiCanvas(std::function<void(const KdGePoint3d&)> onCursor) : onCursor_(std::move(onCursor)) {
  // Qt then does not clear the background before a paint event, so that the pixels already there
  // can be used again.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without it, moves would arrive only while a button is held.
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
  // Only a database that was shown has a renderer, and only then was a reactor added. The renderer
  // refers to the database, so it goes first.
  if (renderers_.erase(&document.database())) document.database().removeReactor(this);
  shown_.reset();  // a new document may take its place in memory
}

void KdUiCanvas::objectChanged(KdDbObjectId, KdDbObjectId) {
  // Either flag may stay set for good if its way of painting is not in use, so one clear flag is
  // enough to ask for a repaint. Of a thousand changes in a row, only the first asks.
  const bool wasCurrent = !frameIsStale_ || !shownIsStale_;
  frameIsStale_ = shownIsStale_ = true;
  if (wasCurrent) update();
}

void KdUiCanvas::refresh() {
  frameIsStale_ = true;
  // Most refreshes follow the mouse in a prompt, and change only the cursor.
  if (shown_ && !shownIsStale_ && *shown_ == frameNow(size() * devicePixelRatioF()))
    updateCursor();
  else
    update();
  reportCursor();
}

// Counts in widget units, to match mouse positions; the frames are made in device pixels. At a
// ratio of 2, a widget of 800 by 600 has a frame of 1600 by 1200 showing the same view.
KdUiViewport KdUiCanvas::viewport() const { return {kdedCurrentView(), size()}; }

KdUiRenderer& KdUiCanvas::rendererOf(KdDbDatabase& database) {
  // Builds the renderer in place, and only when there is none yet, so the reactor is added once.
  // The map never moves its entries, so the reference stays good until the entry is erased.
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
  // Must come before the picture is made: the dragged entities are missing from it and are painted
  // over it where the drag has them. An empty list brings them back.
  renderer.setLeftOut(drag ? drag->entities : std::span<const KdDbObjectId>{});
  // Shares the renderer's pixels until something is painted over them; the frame then gets its own
  // copy, and the renderer's picture stays unmarked.
  frame_ = renderer.picture(pixels);
  if (const auto& selected = interpreter.selection().ids(); !selected.empty())
    renderer.paintOver(frame_, pixels, selected, KdUiRenderer::Look::Highlighted);
  if (drag) renderer.paintOver(frame_, pixels, drag->entities, KdUiRenderer::Look::Normal, drag->shown);
}

// Collects what the window's pixels depend on, to compare with what was last painted there.
// Changes to the objects themselves do not show in it; `shownIsStale_` stands for those.
KdUiCanvas::Frame KdUiCanvas::frameNow(QSize pixels) const {
  const auto* document = kdDocManagerPtr()->activeDocument();
  auto& interpreter = kdedInterpreter();
  const auto* drag = interpreter.prompt() ? interpreter.prompt()->drag : nullptr;
  const auto view = kdedCurrentView();
  return {.document = document,
          .center = view.center,
          .height = view.height,
          .size = pixels,
          .linetypeScale = document ? document->database().linetypeScale : 1,
          .selected = interpreter.selection().ids(),
          .dragged = drag ? KdDbObjectIdArray(drag->entities.begin(), drag->entities.end()) : KdDbObjectIdArray(),
          .dragShown = drag ? drag->shown : KdGeMatrix3d{}};
}

// Under a selection or a drag the picture is kept, for the frame changes at each step while the drawing stays.
void KdUiCanvas::composeFrameIn(QImage& pixels) {
  const auto* document = kdDocManagerPtr()->activeDocument();
  if (!document) return pixels.fill(Qt::black);

  auto& interpreter = kdedInterpreter();
  auto& renderer = rendererOf(document->database());
  const KdUiViewport viewport{kdedCurrentView(), pixels.size()};
  const auto* drag = interpreter.prompt() ? interpreter.prompt()->drag : nullptr;
  const auto& selected = interpreter.selection().ids();
  renderer.setLeftOut(drag ? drag->entities : std::span<const KdDbObjectId>{});
  // With nothing to lay over it, the drawing goes straight into the window, and the renderer keeps
  // no second copy.
  if (!drag && selected.empty()) return renderer.paint(pixels, viewport);

  const QImage& picture = renderer.picture(viewport);
  putBack(pixels, picture, {});
  if (!selected.empty()) renderer.paintOver(pixels, viewport, selected, KdUiRenderer::Look::Highlighted);
  if (drag) renderer.paintOver(pixels, viewport, drag->entities, KdUiRenderer::Look::Normal, drag->shown);
}

// The window's own pixels that the canvas covers, when the painter paints there rather than, say, into a screenshot.
std::optional<QImage> KdUiCanvas::windowPixels(QPainter& painter) {
  auto* store = backingStore();
  auto* device = store ? store->paintDevice() : nullptr;
  // The device must be an image before the cast below. The comparison turns away a painter that is
  // working on something else.
  if (!device || device != painter.paintEngine()->paintDevice() || device->devType() != QInternal::Image)
    return std::nullopt;
  auto& window = static_cast<QImage&>(*device);
  const auto transform = painter.deviceTransform();
  // The offset is already in device pixels, so only the size is scaled.
  const QRect area(QPoint(qRound(transform.dx()), qRound(transform.dy())), size() * devicePixelRatioF());
  const auto format = window.format();
  // Guards the pointer arithmetic below: no rotation or shear, an area wholly inside the window's
  // buffer, and four bytes to a pixel.
  const bool plain = transform.type() <= QTransform::TxScale && window.rect().contains(area) &&
                     (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
  if (!plain) return std::nullopt;
  // Wraps the window's memory without copying it, so writes land in the window. It must not
  // outlive the paint event. In a window of 6400 bytes a row, an area at (20, 60) begins at byte
  // 60 * 6400 + 20 * 4 = 384080.
  return QImage(window.bits() + area.y() * window.bytesPerLine() + area.x() * 4, area.width(), area.height(),
                window.bytesPerLine(), format);
}

// Qt keeps what was painted there, and asks for what it has lost or what was asked for. When that is only the cursor,
// the frame under it is put back.
void KdUiCanvas::paintInWindow(QImage& pixels, const QRegion& region) {
  const auto now = frameNow(pixels.size());
  // If Qt asks for anything beyond the cursor's areas, those pixels may be lost, and the whole
  // frame is painted again.
  const bool onlyCursor = shown_ == now && !shownIsStale_ && (region - cursorDirty_).isEmpty();
  cursorDirty_ = {};
  if (onlyCursor) {
    putBack(pixels, underCursor_, underCursorAt_);
  } else {
    frame_ = {};
    composeFrameIn(pixels);
    shown_ = now;
    shownIsStale_ = false;
    // All of it has changed, but only the region will be shown.
    if (region != QRegion(rect())) {
      // Counts the coming repaint as the cursor's, so that it shows these pixels without composing
      // them again.
      cursorDirty_ = rect();
      update();
    }
  }

  underCursor_ = {};
  cursorBounds_ = {};
  if (!mouse_ || grabbed_) return;
  const auto shown = viewport();
  cursorBounds_ = kduiCursorBounds(shown, *mouse_) & rect();
  const double ratio = devicePixelRatioF();
  // Rounds outwards, so that a fractional ratio leaves no edge of the cursor behind: at 1.5, a
  // span from 11 to 16 covers pixels 16.5 to 24 and is saved from 16 to 24.
  const QRect under =
      QRectF(cursorBounds_.topLeft() * ratio, cursorBounds_.size() * ratio).toAlignedRect() & pixels.rect();
  // Must be taken before the cursor is painted, or putting it back would leave the cursor
  // standing.
  underCursor_ = pixels.copy(under);
  underCursorAt_ = under.topLeft();
  pixels.setDevicePixelRatio(ratio);
  QPainter painter(&pixels);
  kduiPaintCursor(painter, shown, *mouse_);
  // The snap may have moved the marker since the cursor was asked for.
  if (const auto rest = (QRegion(cursorBounds_) & visibleRegion()) - region; !rest.isEmpty()) {
    cursorDirty_ += rest;
    update(rest);
  }
}

void KdUiCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (auto pixels = windowPixels(painter)) {
    // Ends this painter before the same pixels are written directly and by another painter.
    painter.end();
    return paintInWindow(*pixels, event->region());
  }
  // The size also catches a resized widget and a move to a screen with another pixel ratio.
  if (frameIsStale_ || frame_.size() != size() * devicePixelRatioF()) composeFrame();
  if (frame_.isNull()) return painter.fillRect(rect(), Qt::black);
  painter.drawImage(rect(), frame_);
  if (mouse_ && !grabbed_) kduiPaintCursor(painter, viewport(), *mouse_);
}

// Where the window's pixels show the frame, only the cursor is painted again, where it was and where it goes.
void KdUiCanvas::updateCursor() {
  if (!shown_) return update();
  QRegion dirty(cursorBounds_);
  if (mouse_ && !grabbed_) dirty += kduiCursorBounds(viewport(), *mouse_) & rect();
  cursorDirty_ += dirty;
  update(dirty);
}

void KdUiCanvas::reportCursor() const {
  if (!mouse_) return;
  // A snap takes precedence over the place under the mouse.
  const auto snap = kdedInterpreter().snap();
  onCursor_(snap ? snap->point : viewport().toWorld(*mouse_));
}

void KdUiCanvas::followMouse(QPointF position) {
  mouse_ = position;
  if (grabbed_) {
    const auto shown = viewport();
    // Moves the centre by as much as the grabbed point has slipped: if x = 100 was grabbed and the
    // mouse is now over 90, a centre at 50 goes to 60, which puts 100 under the mouse again.
    kdedSetCurrentView({shown.view.center + (*grabbed_ - shown.toWorld(position)), shown.view.height});
  } else {
    postMouse(KdEdEvent::Kind::Move, viewport().toWorld(position));
  }
  reportCursor();
  updateCursor();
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
  // Tells a drag from a click with an unsteady hand. With Qt's default distance of 10, a move of
  // (6, 5) makes 11 and is a drag, while (4, 3) is not.
  const bool dragged = (event->position() - pressedAt_).manhattanLength() > QApplication::startDragDistance();
  if (event->button() == Qt::LeftButton && dragged)
    postMouse(KdEdEvent::Kind::DragEnd, viewport().toWorld(event->position()), event->modifiers());
}

void KdUiCanvas::endPan() {
  grabbed_.reset();
  setCursor(Qt::BlankCursor);
  updateCursor();
}

// Qt sends this in place of the second press, so a double click posts one Click and then a
// DoubleClick.
void KdUiCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) kdedZoomExtents();
  if (event->button() == Qt::LeftButton) postMouse(KdEdEvent::Kind::DoubleClick, viewport().toWorld(event->position()));
}

void KdUiCanvas::wheelEvent(QWheelEvent* event) {
  // One notch up gives 1.25, one down 0.8, and two up 1.5625. Fine wheels that report less than
  // 120 give a matching fraction of a step.
  kdedZoomAbout(viewport().toWorld(event->position()),
                std::pow(kZoomPerNotch, event->angleDelta().y() / kWheelUnitsPerNotch));
  // The view has changed under a resting mouse, so its point in the drawing is worked out afresh.
  followMouse(event->position());
}

void KdUiCanvas::leaveEvent(QEvent*) {
  mouse_.reset();
  updateCursor();
}
