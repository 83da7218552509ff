// Reads a line, finds the control that it names, and checks that a user could reach it.
#include "korvo/app/script/lines.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableView>

#include "korvo/app/script/gestures.h"
#include "korvo/desktop/text.h"
#include "korvo/ui/control_ids.h"
#include "korvo/ui/main_window.h"

namespace {

using Printed = std::vector<std::string>;

// Takes words from the front of a line. One blank ends a word, so the text that is left may start with more.
class Words {
 public:
  // Keeps a view of the line, which must outlive it.
  explicit Words(std::string_view text) : text_(text) {}

  // Blanks before a word are skipped and one after it is taken. With two blanks before the a,
  // "@set 12  a" gives "@set", then "12", and leaves " a". Past the end the word is empty.
  std::string next() {
    const size_t start = std::min(text_.find_first_not_of(' '), text_.size());
    const size_t end = std::min(text_.find(' ', start), text_.size());
    std::string word(text_.substr(start, end - start));
    text_.remove_prefix(std::min(end + 1, text_.size()));
    return word;
  }

  int number() {
    const std::string word = next();
    if (const auto value = kdutParseInt(word)) return *value;
    throw KdScriptError("需要一个整数: " + word);
  }

  // Leading blanks are kept here, while name() trims both ends and keeps inner blanks, which
  // captions and file names may hold.
  QString rest() const { return QString::fromUtf8(text_.data(), std::ssize(text_)); }
  std::string name() const {
    if (kdutTrim(text_).empty()) throw KdScriptError("缺少参数");
    return std::string(kdutTrim(text_));
  }

 private:
  std::string_view text_;
};

// Null when the name is no id, or there is no such control.
QWidget* lookUp(std::string_view name) {
  const size_t dot = name.find('.');
  const auto id = kdutParseInt(name.substr(dot + 1));  // the whole name when it has no dot
  if (!id) return nullptr;
  // "12" looks in the front dialog alone; "5.12" is control 12 of dialog 5.
  if (dot == name.npos) return kduiFrontDialog() ? kduiFindControl(*kduiFrontDialog(), *id) : nullptr;

  const auto dialogId = kdutParseInt(name.substr(0, dot));
  if (!dialogId) return nullptr;
  // The front window goes first, so its dialog wins over one with the same id in the main window.
  for (QWidget* root : {kduiFrontWindow(), static_cast<QWidget*>(kduiMainWindow())})
    if (QWidget* dialog = kduiFindDialog(*root, *dialogId)) return kduiFindControl(*dialog, *id);
  return nullptr;
}

[[noreturn]] void notFound(const std::string& what) {
  const QWidget* dialog = kduiFrontDialog();
  throw KdScriptError("找不到" + what + (dialog ? "，当前对话框: " + kdDescribeDialog(*dialog) : "，当前没有对话框"));
}

QWidget& visibleControl(const std::string& name) {
  QWidget* control = lookUp(name);
  if (!control) notFound("控件 " + name);
  // A control on a hidden page counts as invisible, so its page must come forward before the test.
  kduiBringPageToFront(*control);
  if (!control->isVisible()) throw KdScriptError("控件不可见: " + name);
  return *control;
}

QWidget& usable(QWidget& control, const std::string& name) {
  const QWidget* dialog = kduiFrontDialog();
  // While a dialog is in front, a control in another window is refused, even if it is enabled.
  if (dialog && control.window() != dialog) throw KdScriptError("对话框尚未关闭: " + kdDescribeDialog(*dialog));
  if (!control.isEnabled()) throw KdScriptError("控件不可用: " + name);
  return control;
}

QWidget& usableControl(const std::string& name) { return usable(visibleControl(name), name); }

QTableView& usableList(const std::string& name) {
  auto* list = qobject_cast<QTableView*>(&usableControl(name));
  if (!list) throw KdScriptError("不是列表: " + name);
  return *list;
}

// Without its mnemonic: "是(&Y)" reads "是".
std::string captionOf(const QAbstractButton& button) {
  // "&Open" reads "Open", and "A&&B" reads "A&B", as only the second of the two goes.
  static const QRegularExpression mnemonic(R"(\(&\w\)|&(?!&))");
  return button.text().remove(mnemonic).trimmed().toStdString();
}

QWidget& buttonWithCaption(const std::string& caption) {
  // The first visible match decides: if it is disabled, usable() throws and no further button is
  // tried.
  for (QAbstractButton* button : kduiFrontWindow()->findChildren<QAbstractButton*>())
    if (button->isVisible() && captionOf(*button) == caption) return usable(*button, caption);
  notFound("按钮 " + caption);
}

QPointF canvasPosition(const std::string& text) {
  const size_t comma = text.find(',');
  const auto x = kdutParseReal(text.substr(0, comma)), y = kdutParseReal(text.substr(comma + 1));
  // Without a comma both halves are the whole text, since npos + 1 wraps to 0, so the comma needs
  // a test of its own.
  if (comma == text.npos || !x || !y) throw KdScriptError("需要坐标 X,Y: " + text);
  // Called for its checks alone: an open dialog bars the canvas too.
  usable(kduiMainWindow()->canvas(), text);
  return kduiMainWindow()->canvasPosition({*x, *y});
}

Printed escape(Words) {
  QWidget* dialog = kduiFrontDialog();
  if (!dialog) gesture::focus(kduiMainWindow()->commandField());
  gesture::pressKey(dialog ? *dialog : kduiMainWindow()->commandField(), Qt::Key_Escape);
  return {};
}

Printed moveMouse(Words words) {
  gesture::moveMouse(kduiMainWindow()->canvas(), canvasPosition(words.name()));
  return {};
}

Printed doubleClick(Words words) {
  gesture::doubleClick(kduiMainWindow()->canvas(), canvasPosition(words.name()));
  return {};
}

Printed set(Words words) {
  // Words are taken in separate statements, since C++ leaves open the order in which a call's
  // arguments are evaluated.
  QWidget& control = usableControl(words.next());
  gesture::set(control, words.rest());
  return {};
}

Printed click(Words words) {
  const std::string name = words.name();
  // An id that finds a control wins; anything else is a caption, even a number: "12" can press a
  // button labelled 12 when there is no control 12.
  auto* button = qobject_cast<QAbstractButton*>(lookUp(name) ? &usableControl(name) : &buttonWithCaption(name));
  if (!button) throw KdScriptError("不是按钮: " + name);
  gesture::click(*button);
  return {};
}

Printed selectRow(Words words) {
  QTableView& list = usableList(words.next());
  gesture::selectRow(list, words.number());
  return {};
}

Printed editCell(Words words) {
  QTableView& list = usableList(words.next());
  // Declarators are evaluated from left to right, so the first number is the row.
  const int row = words.number(), column = words.number();
  gesture::editCell(list, row, column, words.rest());
  return {};
}

Printed answerFile(Words words) {
  auto* dialog = qobject_cast<QFileDialog*>(kduiFrontDialog());
  if (!dialog) notFound("文件对话框");
  // Relative paths start at the process's working folder, whatever folder the dialog shows.
  gesture::chooseFile(*dialog, QString::fromStdString(std::filesystem::absolute(words.name())));
  return {};
}

// Reading asks less than using: a disabled control, or one behind an open dialog, can still be
// printed.
Printed print(Words words) { return gesture::read(visibleControl(words.name())); }

Printed screenshot(Words words) {
  const std::string file = words.name();
  if (!kduiFrontWindow()->grab().save(QString::fromStdString(file), "PNG")) throw KdScriptError("无法写入 " + file);
  return {};
}

constexpr struct {
  std::string_view name;
  Printed (*play)(Words);
} kDirectives[] = {
    {"@esc", escape},  {"@move", moveMouse},        {"@dblclick", doubleClick}, {"@set", set},
    {"@click", click}, {"@row", selectRow},         {"@cell", editCell},        {"@file", answerFile},
    {"@print", print}, {"@screenshot", screenshot},
};

void typeCommand(const QString& text) {
  QLineEdit& field = kduiMainWindow()->commandField();
  gesture::focus(usable(field, "命令行"));
  gesture::type(field, text);
  gesture::pressKey(field, Qt::Key_Return);
}

}  // namespace

std::vector<std::string> kdPlayScriptLine(std::string_view line) {
  if (line.starts_with('#')) return {};
  Words words(line);
  // Only the first character counts: " @set", with a blank in front, is typed as a command, and an
  // empty line presses Return alone.
  if (!line.starts_with('@')) {
    typeCommand(words.rest());
    return {};
  }
  const std::string name = words.next();
  for (const auto& directive : kDirectives)
    if (directive.name == name) return directive.play(words);
  throw KdScriptError("未知的脚本指令: " + name);
}

std::string kdDescribeDialog(const QWidget& dialog) {
  const auto* box = qobject_cast<const QMessageBox*>(&dialog);
  // simplified() folds line breaks into blanks, which keeps the description on one line.
  return (box ? box->text() : dialog.windowTitle()).simplified().toStdString();
}
