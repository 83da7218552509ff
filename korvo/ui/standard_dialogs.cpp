// Message boxes and file dialogs. They are ordinary modal dialogs, which a script answers like any other.
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

#include "korvo/ui/control_ids.h"
#include "korvo/ui/dialog.h"

namespace {

namespace fs = std::filesystem;

// Shows its text and caption word for word, with the front window as parent. Callers add the
// buttons and choose the one that Esc stands for.
class MessageBox final : public QMessageBox {
 public:
  MessageBox(Icon icon, const std::string& text, const std::string& caption) : QMessageBox(kduiFrontWindow()) {
    setIcon(icon);
    setWindowTitle(caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption));
    // Left to itself, Qt would guess the format, and a message holding something like a tag would
    // lose it as markup.
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(text));
  }
};

// Room for the long Chinese names of profile and plot-sheet drawings beside their sizes and dates.
constexpr QSize kFileDialogSize{860, 520};

std::optional<fs::path> askPath(const KdUiFileRequest& request, QFileDialog::FileMode mode) {
  QFileDialog dialog(kduiFrontWindow(), QString::fromStdString(request.title), QString::fromStdString(request.start),
                     QString::fromStdString(request.filter));
  // Takes the larger of each dimension: a hint of 900 by 400 becomes 900 by 520.
  dialog.resize(dialog.sizeHint().expandedTo(kFileDialogSize));
  // Null when the dialog has no such view, as when the platform supplies its own.
  if (auto* details = dialog.findChild<QTreeView*>()) {
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise undo the stretch of the first.
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  dialog.setFileMode(mode);
  // AnyFile, which also accepts a name that does not exist yet, is the one mode here that saves.
  dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // it would look at the name before the extension is added
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().empty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

// The dot of "1.5号线" or "plan_v1.2" begins no extension.
bool hasExtension(const fs::path& path) {
  // "plan.dwg" gives ".dwg", which matches; "plan_v1.2" gives ".2", which fails at the digit.
  static const QRegularExpression extension(R"(^\.[A-Za-z][A-Za-z0-9]*$)");
  return extension.match(QString::fromStdString(path.extension())).hasMatch();
}

void tell(QMessageBox::Icon icon, const std::string& text, const std::string& caption) {
  MessageBox box(icon, text, caption);
  box.setEscapeButton(box.addButton("确定", QMessageBox::AcceptRole));
  box.exec();
}

}  // namespace

void kduiMessageBox(const std::string& text, const std::string& caption) {
  tell(QMessageBox::Information, text, caption);
}

void kduiErrorBox(const std::string& text) { tell(QMessageBox::Warning, text, {}); }

bool kduiAskYesNo(const std::string& text, const std::string& caption) {
  MessageBox box(QMessageBox::Question, text, caption);
  QPushButton* yes = box.addButton("是", QMessageBox::YesRole);
  box.setDefaultButton(yes);
  // Esc and closing the window count as a no.
  box.setEscapeButton(box.addButton("否", QMessageBox::NoRole));
  box.exec();
  return box.clickedButton() == yes;
}

// Empty means cancelled, by the button, Esc or closing the window. A no is a filled optional that
// holds false, so callers must test for a value first.
std::optional<bool> kduiAskYesNoCancel(const std::string& text) {
  MessageBox box(QMessageBox::Question, text, {});
  QPushButton* yes = box.addButton("是", QMessageBox::YesRole);
  const QPushButton* no = box.addButton("否", QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(box.addButton("取消", QMessageBox::RejectRole));
  box.exec();
  if (box.clickedButton() != yes && box.clickedButton() != no) return {};
  return box.clickedButton() == yes;
}

std::optional<fs::path> kduiAskOpenFile(const KdUiFileRequest& request) {
  return askPath(request, QFileDialog::ExistingFile);
}

std::optional<fs::path> kduiAskSaveFile(const KdUiFileRequest& request) {
  KdUiFileRequest attempt = request;
  while (auto path = askPath(attempt, QFileDialog::AnyFile)) {
    // Comes before the look on disk, so that "plan" with the extension ".dwg" is checked as
    // "plan.dwg". The extension must bring its own dot.
    if (!hasExtension(*path)) *path += request.extension;
    std::error_code ignored;
    // With an error code the look does not throw, and a failed one counts as no such file.
    if (!request.confirmsReplacing || !fs::exists(*path, ignored)) return path;
    if (kduiAskYesNo(path->filename().string() + " 已存在，要替换它吗？", request.title)) return path;
    // After a no, the dialog opens again at the refused path.
    attempt.start = *path;
  }
  return {};
}

std::optional<fs::path> kduiAskFolder(const KdUiFileRequest& request) {
  return askPath(request, QFileDialog::Directory);
}
