/*
 * Drives the running application from inside its own event loops. Whenever a loop is about to
 * wait, the user looks at what is in front, asks the callback for a line and plays it as a script
 * would. This also works within the loop of a modal dialog, since the dispatcher reports waiting
 * there too. Once the callback gives nothing, it is not asked again, and Esc is played until the
 * window waits for a command.
 */
#include "tests/ferrana/system/user.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "korvo/app/application.h"
#include "korvo/app/script/lines.h"
#include "korvo/desktop/files.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"
#include "korvo/ui/control_ids.h"

namespace {

// Empty for a widget without an id.
std::string ScriptName(const QWidget& control) {
  // Both the control and its dialog need an id, which are joined as "dialog.control".
  const auto id = kduiControlId(control);
  const auto dialogId = id ? kduiDialogId(*kduiDialogOf(control)) : std::nullopt;
  return dialogId ? fmt::format("{}.{}", *dialogId, *id) : "";
}

std::vector<std::string> Entries(int count, const std::function<QString(int)>& textOf) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(textOf(i).toStdString());
  return texts;
}

// The order of the tests matters: a push button is an abstract button too and would otherwise pass
// for a toggle. Only push buttons may lack an id, as their caption can stand in for it. Read-only
// fields, empty drop-downs and lists without rows are left out, since there is nothing to do with
// them.
std::optional<ControlInSight> Describe(const QWidget& widget) {
  using enum ControlInSight::Kind;
  const std::string name = ScriptName(widget);
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    const std::string caption = button->text().toStdString();
    return {{Button, name.empty() ? caption : name, {caption}}};
  }
  if (name.empty()) return {};
  if (qobject_cast<const QAbstractButton*>(&widget)) return {{Toggle, name}};
  if (const auto* field = qobject_cast<const QLineEdit*>(&widget); field && !field->isReadOnly())
    return {{Field, name, {field->text().toStdString()}}};
  if (qobject_cast<const QPlainTextEdit*>(&widget)) return {{Field, name, {""}}};
  if (const auto* box = qobject_cast<const QComboBox*>(&widget); box && box->count() > 0)
    return {{box->isEditable() ? Field : Choice, name, Entries(box->count(), [=](int i) { return box->itemText(i); })}};
  if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget))
    return {{Choice, name, Entries(tabs->count(), [=](int i) { return tabs->tabText(i); })}};
  if (const auto* list = qobject_cast<const QTableView*>(&widget); list && list->model()->rowCount() > 0)
    return {{List, name, {}, list->model()->rowCount(), list->model()->columnCount()}};
  return {};
}

std::vector<ControlInSight> ControlsInSight() {
  std::vector<ControlInSight> controls;
  // The search goes through all levels of children. Those on a tab page that is not shown are not
  // visible and so drop out.
  for (const QWidget* widget : kduiFrontWindow()->findChildren<QWidget*>())
    if (widget->isVisible() && widget->isEnabled())
      if (auto control = Describe(*widget)) controls.push_back(std::move(*control));
  return controls;
}

// From the most particular to the most general. A dialog comes before the prompt because a command
// may have opened it, and a file dialog before other dialogs because it wants a file name rather
// than its controls. The cast of a null dialog gives null.
Question Look() {
  using enum Question::Kind;
  const QWidget* dialog = kduiFrontDialog();
  if (qobject_cast<const QFileDialog*>(dialog)) return {File, kdDescribeDialog(*dialog)};
  if (dialog) return {Dialog, kdDescribeDialog(*dialog), {}, ControlsInSight()};
  if (const KdEdPrompt* prompt = kdedInterpreter().prompt()) return {Prompt, std::string(prompt->text), prompt->kind};
  return {Command, {}, {}, ControlsInSight()};
}

// Like the script player, it takes a step whenever an event loop is about to wait.
class User final : public QObject, KdEdListener {
 public:
  User(KdApplication& application, const NextLine& next) : application_(application), next_(next) {
    // Native dialogs are no Qt widgets, so neither the search for controls nor a script line would
    // reach into them.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    kdutSetOpenHandler([](const std::string&) {});
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      // The flag keeps one step pending at a time, however often the loop is about to wait. Low
      // priority lets events already queued go first, so the user sees a window that has settled.
      if (!std::exchange(scheduled_, true))
        QApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    });
  }
  ~User() override { kdutSetOpenHandler({}); }

  QEventLoop loop;

 private:
  static constexpr int kMostEscapes = 12;

  void customEvent(QEvent*) override {
    // Cleared before the line is played: the line may open a dialog whose own loop runs inside
    // this call, and the next step must be able to come from there.
    scheduled_ = false;
    // Nothing is asked while a command works without a dialog. The next time the loop is about to
    // wait brings another try.
    if (application_.state() == KdApplication::State::Busy && !kduiFrontDialog()) return;
    const Question question = Look();
    if (const auto line = leaving_ ? std::nullopt : next_(question)) return Play(*line);
    leaving_ = true;
    if (question.kind == Question::Kind::Command) return loop.quit();
    // Compared with ==, so a stuck command is reported and cancelled once, at the twelfth Esc. The
    // count runs over the whole leaving, not for each prompt.
    if (++escapes_ == kMostEscapes) {
      ADD_FAILURE() << "Esc does not get past " << question.text;
      application_.cancelCommands();
    }
    Play("@esc");
  }

  static void Play(const std::string& line) {
    try {
      kdPlayScriptLine(line);
    } catch (const KdScriptError&) {  // such as typing into a cell that has no editor
    }
  }

  // Installed on the application, this sees the events of every object in the main thread and
  // swallows the requests to repaint.
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
  void failed(std::string_view why) override { EXPECT_EQ(why.find("内部错误"), why.npos) << why; }

  KdApplication& application_;
  const NextLine& next_;
  bool scheduled_ = false, leaving_ = false;
  int escapes_ = 0;
};

}  // namespace

// The temporary lives until exec returns, and so does the reference it holds to `next`.
void ActAsUser(KdApplication& application, const NextLine& next) { User(application, next).loop.exec(); }
