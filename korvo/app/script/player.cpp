/*
 * Plays a script line by line from inside the running event loop. When the loop is about to wait,
 * schedule() posts one low-priority event, and customEvent() then holds off for a busy command,
 * plays a line or winds up. Nested loops take the same path, so lines can answer dialogs. Command
 * output, directives and message boxes share one stream, where midLine_ and endedOthersLine_ keep
 * their lines apart. The first failure ends the script, and FrameLimit holds back repaints until
 * windUp() drops it.
 */
#include "korvo/app/script/player.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include "korvo/app/application.h"
#include "korvo/app/script/lines.h"
#include "korvo/desktop/files.h"
#include "korvo/editor/output.h"
#include "korvo/ui/control_ids.h"

namespace {

// A script is much faster than the screen. While one lives, windows are repainted once a frame, not after each line.
class FrameLimit final : public QObject {
 public:
  FrameLimit() {
    qApp->installEventFilter(this);
    frame_.setSingleShot(true);
    frame_.callOnTimeout([this] { releaseHeld(); });
  }
  ~FrameLimit() override { releaseHeld(); }

 private:
  static constexpr int kFrameMilliseconds = 40;

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest || !object->isWidgetType() || releasing_) return false;
    // The first request starts the clock and later ones do not restart it: requests at 0, 10 and
    // 30 ms all go out at 40.
    if (!frame_.isActive()) frame_.start(kFrameMilliseconds);
    held_.emplace_back(object);
    return true;
  }

  void releaseHeld() {
    // Lets the requests sent here pass the filter, which would otherwise hold them again.
    const QScopedValueRollback releasing(releasing_, true);
    QEvent update(QEvent::UpdateRequest);
    for (const auto& window : std::exchange(held_, {}))
      if (window) QApplication::sendEvent(window, &update);
  }

  QTimer frame_;
  std::vector<QPointer<QObject>> held_;
  bool releasing_ = false;
};

}  // namespace

class KdScriptPlayer::Run final : public QObject, KdEdListener {
 public:
  Run(KdApplication& application, std::vector<std::string> lines, std::ostream& out, Options options)
      : application_(application), lines_(std::move(lines)), out_(out), options_(std::move(options)) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);  // the desktop's are out of a script's reach
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    if (options_.unattended) kdutSetOpenHandler([this](const std::string& target) { printLine("open: " + target); });
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { schedule(); });
  }

  ~Run() override {
    // The handler captures this object, so it must not outlive it.
    if (options_.unattended) kdutSetOpenHandler({});
    endLine();
  }

  std::optional<KdScriptFailure> failure;

 private:
  void schedule() {
    if (finished_ || std::exchange(scheduled_, true)) return;
    QApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
  }

  void customEvent(QEvent*) override {
    // Cleared before the line plays, since a dialog opened by it may run a loop inside this call
    // and needs the next event.
    scheduled_ = false;
    // A dialog can be answered while its command is busy; without one, the next time the loop is
    // about to wait brings another try.
    if (application_.state() == KdApplication::State::Busy && !kduiFrontDialog()) return;
    if (failure || played_ == lines_.size() || application_.isQuitting())
      windUp();
    else
      playNextLine();
  }

  void playNextLine() {
    // Counted before playing, so a nested step takes the next line while number still names this
    // one, from 1, if it fails.
    const size_t number = ++played_;
    try {
      for (const auto& text : kdPlayScriptLine(lines_[number - 1])) printLine(text);
    } catch (const KdScriptError& error) {
      fail(number, error.what());
    }
  }

  // One step at a time, since each dialog and prompt has an event loop to return from.
  void windUp() {
    if (auto* dialog = qobject_cast<QDialog*>(kduiFrontDialog())) {
      fail(played_, "脚本已结束，对话框仍未关闭: " + kdDescribeDialog(*dialog));
      dialog->reject();
    } else if (application_.state() != KdApplication::State::Idle && (options_.unattended || failure)) {
      // Only an unattended or failed run gets here; otherwise a command left prompting stays for
      // the user to finish.
      application_.cancelCommands();
    } else {
      finished_ = true;
      frameLimit_.reset();
      if (options_.finished) options_.finished();
    }
  }

  void fail(size_t line, std::string_view why) {
    // Later failures often follow from the first, so that one is kept; once the script has
    // finished, none counts.
    if (!failure && !finished_) failure = {static_cast<int>(line), std::string(why)};
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous())
      if (const auto* box = qobject_cast<QMessageBox*>(object)) printLine(box->text().toStdString());
    return false;
  }

  void failed(std::string_view why) override { fail(played_, why); }

  // After "Prompt:", printLine() ends that line itself. If "\nNext" comes next, its leading break
  // is dropped, or an empty line would appear.
  void printed(std::string_view text) override {
    // The command line does not know that its line was ended for a text that it does not show.
    if (!text.empty() && std::exchange(endedOthersLine_, false) && text.starts_with('\n')) text.remove_prefix(1);
    if (text.empty()) return;
    out_ << text << std::flush;
    midLine_ = !text.ends_with('\n');
  }

  void printLine(std::string_view text) {
    endedOthersLine_ |= midLine_;
    endLine();
    out_ << text << std::endl;
  }

  void endLine() {
    if (std::exchange(midLine_, false)) out_ << std::endl;
  }

  KdApplication& application_;
  const std::vector<std::string> lines_;
  std::ostream& out_;
  const Options options_;
  std::optional<FrameLimit> frameLimit_{std::in_place};
  size_t played_ = 0;
  bool scheduled_ = false, finished_ = false, midLine_ = false, endedOthersLine_ = false;
};

KdScriptPlayer::KdScriptPlayer(KdApplication& application, std::vector<std::string> lines, std::ostream& out,
                               Options options)
    : run_(std::make_unique<Run>(application, std::move(lines), out, std::move(options))) {}

KdScriptPlayer::~KdScriptPlayer() = default;

const std::optional<KdScriptFailure>& KdScriptPlayer::failure() const { return run_->failure; }
