#include "korvo/ui/window/command_line.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "korvo/editor/interpreter.h"

namespace {

constexpr int kLinesKept = 5000, kLeastFieldWidth = 220;

constexpr char kStyle[] = R"(
  #commandLog { background: #f4f5f7; color: #30343a; border: none; }
  #commandRow { background: white; border-top: 1px solid #c4c8ce; border-bottom: 1px solid #c4c8ce; }
  #commandPrompt { color: #1457a8; }
  #commandField { background: white; color: black; border: none; }
  #commandCompletions { color: #767c85; })";

// The last line of a prompt; the log shows the whole. A drag may come without words, and still waits for a point.
QString promptLine(const KdEdPrompt& prompt) {
  if (prompt.text.empty() && prompt.takesClicks()) return "指定点:";
  return QString::fromUtf8(prompt.text.data(), std::ssize(prompt.text)).trimmed().section('\n', -1);
}

}  // namespace

KdUiCommandLine::KdUiCommandLine()
    : log_(new QPlainTextEdit), prompt_(new QLabel), field_(new KdUiCommandField), completions_(new QLabel) {
  log_->setObjectName("commandLog");
  log_->setReadOnly(true);
  log_->setUndoRedoEnabled(false);
  log_->setMaximumBlockCount(kLinesKept);
  log_->setFocusPolicy(Qt::ClickFocus);
  log_->setMinimumHeight(2 * fontMetrics().lineSpacing());

  prompt_->setObjectName("commandPrompt");
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setMinimumWidth(1);  // a long prompt must not widen the window
  field_->setObjectName("commandField");
  field_->setMinimumWidth(kLeastFieldWidth);
  completions_->setObjectName("commandCompletions");
  completions_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  connect(field_, &QLineEdit::textChanged, this, [this] { showCompletions(); });

  auto* row = new QWidget;
  row->setObjectName("commandRow");
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(4, 3, 4, 3);
  rowLayout->addWidget(prompt_);
  rowLayout->addWidget(field_, 1);
  rowLayout->addWidget(completions_, 4);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(log_, 1);
  layout->addWidget(row);
  setStyleSheet(kStyle);
  refresh();
}

void KdUiCommandLine::refresh() {
  const auto& interpreter = kdedInterpreter();
  prompt_->setText(interpreter.prompt() ? promptLine(*interpreter.prompt()) : interpreter.isInCommand() ? "" : "命令:");
  showCompletions();
}

// A report prints thousands of lines, which are laid out in one go.
void KdUiCommandLine::printed(std::string_view text) {
  if (unshown_.empty())
    QMetaObject::invokeMethod(
        this, [this] { showPrinted(); }, Qt::QueuedConnection);
  unshown_ += text;
}

void KdUiCommandLine::showPrinted() {
  // A final line feed waits for the text that follows it, so that the log does not end with an empty line.
  auto text = QString::fromStdString(std::exchange(unshown_, {}));
  if (std::exchange(owesLineFeed_, text.endsWith('\n'))) text.prepend('\n');
  if (owesLineFeed_) text.chop(1);

  QTextCursor end(log_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(text);
  log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void KdUiCommandLine::showCompletions() {
  const auto names = field_->completions();
  completions_->setText("Tab 补全:  " + names.join("   "));
  completions_->setVisible(!names.isEmpty());
}
