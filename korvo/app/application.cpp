/*
 * Builds the program in layers and takes it down in reverse: Parts holds the Toolkit, which owns
 * the Qt application, and the main window that needs it. Command state lives in the shared
 * interpreter, so quit(), isQuitting(), state() and cancelCommands() turn to it, while Parts keeps
 * the exit status and whether the event loop runs. quit() stores the status and shuts the
 * interpreter down; run() hands the status back once the loop has ended.
 */
#include "korvo/app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <iostream>

#include "korvo/database/database.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"
#include "korvo/editor/plugin.h"
#include "korvo/editor/variables.h"
#include "korvo/ui/main_window.h"
#include "korvo/ui/window/settings.h"

namespace {

constexpr QSize kWindowSize{1400, 900};
constexpr int kFontPoints = 10;
constexpr QColor kDisabledText{120, 124, 130};

// The toolkit's warnings go to standard error, except those that say no more than that there is no desktop.
void logWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.startsWith("This plugin does not support") || text.startsWith("QStandardPaths: XDG_RUNTIME_DIR")) return;
  std::cerr << text.toStdString() << '\n';
}

// A disabled field still shows a value that the user wants to read, which the style's own grey does not allow.
QPalette readablePalette() {
  QPalette palette = QApplication::palette();
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, kDisabledText);
  return palette;
}

// The toolkit, speaking Chinese.
class Toolkit {
 public:
  explicit Toolkit(bool headless) : count_(headless ? 3 : 1), application_(count_, arguments_) {
    std::setlocale(LC_NUMERIC, "C");  // the toolkit has just taken the user's
    QApplication::setApplicationName("Korvo");
    // The loop ends through the window's callback in Parts, not when Qt sees the last window
    // close.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle("Fusion");
    QApplication::setPalette(readablePalette());
    QApplication::setFont(QFont("WenQuanYi Micro Hei", kFontPoints));
    if (translator_.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QApplication::installTranslator(&translator_);
  }
  // This body runs before application_ is destroyed, so messages from Qt's teardown reach the
  // former handler.
  ~Toolkit() { qInstallMessageHandler(formerLog_); }

 private:
  // Initialised first, so that logWarning already hears what Qt says while application_ is
  // constructed.
  QtMessageHandler formerLog_ = qInstallMessageHandler(logWarning);
  std::string program_ = "korvo", option_ = "-platform", platform_ = "offscreen";
  // Qt keeps references to the count and the array, so both are members declared before
  // application_. Headless passes 3 words, korvo -platform offscreen; otherwise a count of 1 hides
  // the last two.
  char* arguments_[4] = {program_.data(), option_.data(), platform_.data(), nullptr};
  int count_;
  QApplication application_;
  QTranslator translator_;
};

}  // namespace

class KdApplication::Parts {
 public:
  explicit Parts(Options options)
      : toolkit(options.headless), headless(options.headless), endsProcess(options.endsProcess) {}

  // Declared before the window, since Qt allows no widget without an application, and so destroyed
  // after it.
  Toolkit toolkit;
  // A headless run looks the same on every machine, whatever window the user last left.
  bool headless;
  bool endsProcess;
  int status = 0;
  // Lets the window's callback end the loop only while run() is in it; for a quit that came
  // sooner, run() tests isQuitting() itself.
  bool running = false;
  KdUiMainWindow window{[this] {
    if (running) QApplication::exit();
  }};
};

KdApplication::KdApplication(Options options) : parts_(std::make_unique<Parts>(options)) {
  kdedResetVars();
  // restoreGeometry() answers false for the empty value of a first run, which then gets the
  // default size.
  if (options.headless || !window().restoreGeometry(KdUiWindowSettings().value("geometry").toByteArray())) {
    const auto room = options.headless ? kWindowSize : window().screen()->availableSize();
    // A room of 1280 by 1000 gives 1280 by 900, which differs from kWindowSize and so maximises
    // the window.
    window().resize(kWindowSize.boundedTo(room));
    // On a small screen only the desktop knows how much the window's frame leaves.
    if (window().size() != kWindowSize) window().setWindowState(Qt::WindowMaximized);
  }
  window().show();
  window().activateWindow();
}

KdApplication::~KdApplication() {
  if (!parts_->headless) KdUiWindowSettings().setValue("geometry", window().saveGeometry());
  if (parts_->endsProcess) kddbEndProgram();
  kdrxUnloadAllModules();
  kdDocManagerPtr()->closeAllDocuments();
}

void KdApplication::loadPlugins() {
  for (const auto& name : kdrxInstalledModules())
    if (const auto loaded = kdrxLoadModule(name); !loaded) kdedReportFailure(loaded.why());
}

void KdApplication::start(const std::vector<std::filesystem::path>& drawings) {
  auto& manager = *kdDocManagerPtr();
  for (const auto& path : drawings)
    if (const auto opened = manager.openDocument(path); !opened) kdedReportFailure("图形未能打开：" + opened.why());
  if (!manager.activeDocument()) manager.newDocument();
}

int KdApplication::run() {
  parts_->running = true;
  if (!isQuitting()) QApplication::exec();
  parts_->running = false;
  return parts_->status;
}

void KdApplication::quit(int status) {
  parts_->status = status;
  kdedInterpreter().shutDown();
}

bool KdApplication::isQuitting() const { return kdedInterpreter().isShuttingDown(); }

KdApplication::State KdApplication::state() const {
  if (kdedInterpreter().isIdle()) return State::Idle;
  return kdedInterpreter().isPrompting() ? State::Prompting : State::Busy;
}

void KdApplication::cancelCommands() { kdedInterpreter().cancelAll(); }

KdUiMainWindow& KdApplication::window() const { return parts_->window; }
