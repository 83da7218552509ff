// The bases of dialogs and docked panels. A derived class builds its form in its constructor.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "korvo/ui/form.h"

class QBoxLayout;

inline constexpr int kOkButton = 1, kCancelButton = 2;

class CKfUiBaseDialog {
 public:
  virtual ~CKfUiBaseDialog();
  CKfUiBaseDialog(const CKfUiBaseDialog&) = delete;
  CKfUiBaseDialog& operator=(const CKfUiBaseDialog&) = delete;

  KdUiForm form() const;
  KdUiControl control(int id) const { return form().control(id); }
  QWidget* widget() const;

  // Fills every bound control from its variable.
  void showValues();
  // Writes every bound control into its variable, or none of them: a field that cannot be read gives a message, takes
  // the focus and makes the answer false. Disabled, hidden and read-only fields are never refused.
  [[nodiscard]] bool readValues();

 protected:
  // Takes over the widget, which has no layout yet.
  CKfUiBaseDialog(int id, QWidget* widget);
  // A row of buttons that belongs to this dialog but lies outside its form.
  KdUiForm formAround(QBoxLayout* row) const;

 private:
  class Contents;
  std::unique_ptr<Contents> contents_;
};

// The contents of a dock bar. Esc does nothing in it, and Enter moves to the next field.
class CKfUiPanel : public CKfUiBaseDialog {
 public:
  explicit CKfUiPanel(int id);
};

// A modal dialog with "确定" and "取消" below its form; control() reaches them to rename or hide them.
class CKfUiDialog : public CKfUiBaseDialog {
 public:
  CKfUiDialog(int id, const std::string& caption);

  // Shows the values, then the dialog. True when it ended with OK.
  bool doModal();

  void setCaption(const std::string& caption);
  void setIcon(const std::filesystem::path& image);

 protected:
  // Runs before the values are first shown.
  virtual void OnInitDialog() {}
  // Runs once readValues() has succeeded; false keeps the dialog open.
  virtual bool OnOK() { return true; }
  // Also for Esc and the close box.
  virtual void OnCancel() {}
  void endDialog(bool ok);

  // The line of the two buttons, for further ones at its left.
  KdUiForm footer() const { return footer_; }

  // While it lives, this dialog and those it was opened from are hidden, and the drawing takes input.
  class EditorInput {
   public:
    explicit EditorInput(CKfUiDialog& dialog);
    ~EditorInput();
    EditorInput(const EditorInput&) = delete;
    EditorInput& operator=(const EditorInput&) = delete;

   private:
    std::vector<QWidget*> hidden_;  // the front one first
  };

 private:
  class Frame;
  Frame& frame() const;

  KdUiForm footer_;
};

using CKdUiDialog = CKfUiDialog;

void kduiMessageBox(const std::string& text, const std::string& caption = {});
// The same with the sign of a failure.
void kduiErrorBox(const std::string& text);
// "是" or "否".
bool kduiAskYesNo(const std::string& text, const std::string& caption = {});
// With "取消" as well, which answers nothing.
std::optional<bool> kduiAskYesNoCancel(const std::string& text);

struct KdUiFileRequest {
  std::string title;
  std::string filter;             // "图形文件(*.dxf);;所有文件(*)"
  std::string extension;          // ".csv": added to a name to save that has none
  std::filesystem::path start;    // a folder, or the name to suggest
  bool confirmsReplacing = true;  // false for a caller that asks in words of its own
};

std::optional<std::filesystem::path> kduiAskOpenFile(const KdUiFileRequest& request);
// Asks before it answers with a file that exists.
std::optional<std::filesystem::path> kduiAskSaveFile(const KdUiFileRequest& request);
std::optional<std::filesystem::path> kduiAskFolder(const KdUiFileRequest& request);
