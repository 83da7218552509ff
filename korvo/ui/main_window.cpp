/*
 * Assembles the main window and keeps what it shows in step with the drawing. Parts creates the
 * widgets and hands the canvas, the command field and a refresh callback to the editor; the
 * window's constructor then places them in the layout, the menu bar and the status bar. A refresh
 * also reads the snap switch and the title back from the current state. Stray characters go to the
 * command field, and closing the window becomes a QUIT command unless the interpreter is already
 * shutting down.
 */
#include "korvo/ui/main_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QtEvents>

#include "korvo/editor/interpreter.h"
#include "korvo/editor/variables.h"
#include "korvo/ui/window/canvas.h"
#include "korvo/ui/window/command_line.h"
#include "korvo/ui/window/document_tabs.h"
#include "korvo/ui/window/editor_window.h"
#include "korvo/ui/window/menus.h"
#include "korvo/ui/window/recent_drawings.h"

namespace {

constexpr int kCanvasHeight = 700, kCommandLineHeight = 130;  // pixels, at the start

KdUiMainWindow* theWindow = nullptr;

QWidget* drawingArea(QWidget* tabs, QWidget* canvas) {
  auto* area = new QWidget;
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(tabs);
  layout->addWidget(canvas, 1);
  return area;
}

QWidget* stacked(QWidget* drawing, QWidget* commandLine) {
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(drawing);
  splitter->addWidget(commandLine);
  splitter->setChildrenCollapsible(false);
  // The command line keeps a stretch factor of 0, so height gained by enlarging the window goes to
  // the drawing.
  splitter->setStretchFactor(0, 1);
  splitter->setSizes({kCanvasHeight, kCommandLineHeight});
  return splitter;
}

QAction* makeSnapSwitch(QObject* owner) {
  auto* action = new QAction("对象捕捉", owner);
  action->setCheckable(true);
  action->setShortcut(Qt::Key_F3);
  action->setToolTip("捕捉端点、交点和最近点 (F3)");
  // Unlike toggled, triggered is not emitted by setChecked(). With osmode at 1, refresh() checks
  // the switch and osmode stays 1; toggled would overwrite it with kAllSnaps.
  QObject::connect(action, &QAction::triggered, [](bool on) { kdedSetVar("osmode", on ? kAllSnaps : 0); });
  return action;
}

QWidget* buttonFor(QAction* action) {
  auto* button = new QToolButton;
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  // A click leaves the keyboard focus where it was, such as in the command field.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

// The widgets belong to the window.
class KdUiMainWindow::Parts {
 public:
  Parts(QMainWindow& window, std::function<void()> onQuit)
      : window(window), editor({*canvas, commandLine->field(), [this] { refresh(); }, std::move(onQuit)}) {}

  void showCoordinates(const KdGePoint3d& point) const {
    coordinates->setText(QString::fromStdString(fmt::sprintf("%.3f, %.3f", point.x, point.y)));
  }

  void refresh() const {
    canvas->refresh();
    commandLine->refresh();
    snapSwitch->setChecked(kdedGetVar("osmode") != 0);
    tabs->refresh();
    // As the tab shows it, with its marks.
    if (const int tab = tabs->currentIndex(); tab >= 0)
      window.setWindowTitle(tabs->tabText(tab).replace("&&", "&") + " - Korvo");
  }

  QMainWindow& window;
  QLabel* coordinates = new QLabel;
  QAction* snapSwitch = makeSnapSwitch(&window);
  KdUiDocumentTabs* tabs = new KdUiDocumentTabs;
  KdUiCanvas* canvas = new KdUiCanvas([this](const KdGePoint3d& point) { showCoordinates(point); });
  KdUiCommandLine* commandLine = new KdUiCommandLine;
  // Members are initialised in the order declared here, so canvas and commandLine must stay above
  // the editor that is built from them.
  KdUiEditorWindow editor;
  std::unique_ptr<KdUiRecentDrawings> recent;
};

KdUiMainWindow::KdUiMainWindow(std::function<void()> onQuit)
    : parts_(std::make_unique<Parts>(*this, std::move(onQuit))) {
  theWindow = this;
  setCentralWidget(stacked(drawingArea(parts_->tabs, parts_->canvas), parts_->commandLine));
  auto& file = kduiFillMenuBar(*menuBar(), *parts_->tabs, *parts_->snapSwitch);
  // back() needs a menu with at least one action, so the menu bar is filled first.
  parts_->recent = std::make_unique<KdUiRecentDrawings>(file, *file.actions().back());
  statusBar()->addWidget(parts_->coordinates, 1);
  statusBar()->addPermanentWidget(buttonFor(parts_->snapSwitch));
  parts_->coordinates->setIndent(4);
  parts_->showCoordinates({});
  parts_->refresh();
  commandField().setFocus();
}

// Cleared before parts_ is destroyed, so kduiMainWindow() already gives null while the parts are
// torn down.
KdUiMainWindow::~KdUiMainWindow() { theWindow = nullptr; }

KdUiMainWindow* kduiMainWindow() { return theWindow; }

QLineEdit& KdUiMainWindow::commandField() const { return parts_->commandLine->field(); }

QWidget& KdUiMainWindow::canvas() const { return *parts_->canvas; }

QPointF KdUiMainWindow::canvasPosition(const KdGePoint3d& point) const {
  return parts_->canvas->viewport().toPixel(point);
}

bool KdUiMainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) kdedInterpreter().dialogShown();
  if (event->type() == QEvent::WindowUnblocked) {
    // Without a window manager to hand it back, the window would stay inactive and its shortcuts dead.
    activateWindow();
    parts_->editor.wake();
  }
  return QMainWindow::event(event);
}

// Characters that no other part of the window has a use for are meant for the command line.
void KdUiMainWindow::keyPressEvent(QKeyEvent* event) {
  // Keys without text, such as the arrows, go the usual way. So do keys that the focused field has
  // itself passed up, for sending them back could recurse endlessly.
  if (event->text().isEmpty() || commandField().hasFocus()) return QMainWindow::keyPressEvent(event);
  commandField().setFocus();
  static_cast<QObject&>(commandField()).event(event);
}

void KdUiMainWindow::closeEvent(QCloseEvent* event) {
  // A close event starts out accepted, so returning here lets the window close.
  if (kdedInterpreter().isShuttingDown()) return;
  event->ignore();
  kduiRunCommand("QUIT ");
}
