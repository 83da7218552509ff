/*
 * Drives the main window with mouse and key events and reads back the pixels that it shows.
 * Perform runs a test's steps from a timer in an event loop, so a later step can answer a prompt
 * that an earlier one opened. Points are in drawing units and are mapped when the event is sent,
 * so the zoom of that moment counts.
 */
#include "tests/korvo/editor/editor_test.h"

#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "korvo/app/application.h"
#include "korvo/ui/main_window.h"

namespace {

constexpr int kStepMilliseconds = 1, kQuietTicks = 4;

void SendMouse(QEvent::Type type, const KdGePoint3d& point, Qt::KeyboardModifiers modifiers = {}) {
  auto& canvas = kduiMainWindow()->canvas();
  const auto at = kduiMainWindow()->canvasPosition(point);
  const auto button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, canvas.mapToGlobal(at), button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                    modifiers);
  QApplication::sendEvent(&canvas, &event);
}

}  // namespace

void EditorTest::AddCommand(const std::string& name, std::function<void()> handler, int flags) {
  // The group has to be the one that the destructor of EditorTest removes, or the handlers would
  // stay registered after the test.
  ASSERT_TRUE(kdedCommandStack().addCommand({"Test", name, name, flags, std::move(handler)}));
}

KdDbObjectId EditorTest::AddLine(const KdGePoint3d& start, const KdGePoint3d& end) {
  return kddbWorkingDatabase()->modelSpace().append(std::make_unique<KdDbLine>(start, end));
}

void EditorTest::Perform(std::initializer_list<std::function<void()>> steps) {
  QEventLoop loop;
  QTimer ticker;
  auto next = steps.begin();
  int quietTicks = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    // A step needs the ticks that follow it to be refreshed and painted.
    quietTicks = application_->state() == KdApplication::State::Busy ? 0 : quietTicks + 1;
    if (quietTicks < kQuietTicks) return;
    quietTicks = 0;
    if (next != steps.end()) return (*next++)();
    if (application_->state() == KdApplication::State::Idle) return loop.quit();
    // A command that prompts in a loop is cancelled again after four more quiet ticks, until the
    // state is Idle.
    application_->cancelCommands();
  });
  ticker.start(kStepMilliseconds);
  loop.exec();
}

void EditorTest::Type(std::string_view keys) {
  // The focus is looked up for each key, since a key may move it. The text goes byte by byte, so
  // it has to be ASCII.
  for (const char key : keys) QTest::keyClick(QApplication::focusWidget(), key == '\n' ? '\r' : key);
}

void EditorTest::Press(const char* key) { QTest::keySequence(QApplication::focusWidget(), QKeySequence(key)); }

void EditorTest::Move(const KdGePoint3d& point) { SendMouse(QEvent::MouseMove, point); }

void EditorTest::Click(const KdGePoint3d& point, bool withShift) {
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    SendMouse(type, point, withShift ? Qt::ShiftModifier : Qt::NoModifier);
}

void EditorTest::ClickTab(int tab) {
  auto* tabs = kduiMainWindow()->centralWidget()->findChild<QTabBar*>();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).topLeft() + QPoint(8, 8));
}

QImage EditorTest::Screen() {
  const auto& window = *kduiMainWindow();
  const QRect canvas(window.canvas().mapTo(&window, QPoint()), window.canvas().size());
  return window.screen()->grabWindow(window.winId()).toImage().copy(canvas);
}

bool EditorTest::ShowsSomethingAt(const KdGePoint3d& point) {
  const auto screen = Screen();
  const auto at = kduiMainWindow()->canvasPosition(point).toPoint();
  // The corner pixel stands for the background, so nothing may be drawn there, and the point must
  // lie at least two pixels inside the canvas.
  for (int x = at.x() - 2; x <= at.x() + 2; ++x)
    for (int y = at.y() - 2; y <= at.y() + 2; ++y)
      if (screen.pixel(x, y) != screen.pixel(0, 0)) return true;
  return false;
}
