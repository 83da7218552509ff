/*
 * Shows the project list, with dialogs to edit a project and to browse its drawings. The manager
 * reads the project file once, works on projects_ in memory and writes it back in OnOK, so
 * additions, edits and removals stay provisional until then. A drawing chosen in a file list, or
 * in a history opened from there, is handed through EndWith from dialog to dialog, up to the
 * caller of ChooseDrawing.
 */
#include "ferrana/project/project_dialogs.h"

#include <fmt/printf.h>

#include <algorithm>

#include "ferrana/cadutil/strings.h"
#include "ferrana/project/history_dialogs.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/open_file.h"

namespace {

class CProjectEditDlg final : public RecordDialog<CProjectData> {
 public:
  explicit CProjectEditDlg(CProjectData& project) : RecordDialog(449, "项目编辑", project) {
    form().text(kName, "项目名称:", draft().name);
    const KdUiForm folder = form().row();
    folder.text(kFolder, "项目路径:", draft().folder);
    folder.button(206, "...", [this] { OnBrowse(); });
    form().text(124, "备注:", draft().remark);
  }

 private:
  static constexpr int kName = 107, kFolder = 191;

  void OnBrowse() const {
    if (const auto folder = kduiAskFolder({.title = "选择工程所在目录： "})) control(kFolder).setText(folder->string());
  }

  // The name is checked before the folder and && stops at the first failure, so with both blank
  // the user sees one complaint, about the name.
  bool OnBnClickedOk() override {
    return Require(draft().name, kName, Str::NameEmpty) && Require(draft().folder, kFolder, Str::PathEmpty);
  }

  bool Require(std::string& text, int controlId, Str complaint) const {
    // The trimmed text is stored back in the draft, so a name of blanks alone counts as empty and
    // outer blanks are not kept.
    text = std::string(kdutTrim(text));
    if (!text.empty()) return true;
    kduiMessageBox(Text(complaint));
    control(controlId).setFocus();
    return false;
  }
};

class CFileListDlg final : public DrawingListDialog {
 public:
  explicit CFileListDlg(const std::filesystem::path& folder)
      : DrawingListDialog(447, "项目文件列表", {Text(Str::File)}), drawings_(FindProjectDrawings(folder)) {
    const auto showHistory = [this](std::size_t row) { EndWith(CFileHistoryDlg(drawings_[row]).ChooseDrawing()); };
    AddRowButton(215, "查看历史版本", showHistory);
    AddRowButton(216, "打开文件", [this](std::size_t row) { EndWith(drawings_[row]); });
    OnDoubleClick(showHistory);

    std::vector<KdUiTexts> rows;
    for (const auto& drawing : drawings_) rows.push_back({drawing.string()});
    ShowRows(std::move(rows));
  }

 private:
  std::vector<std::filesystem::path> drawings_;
};

}  // namespace

CProjectMngDlg::CProjectMngDlg()
    : DrawingListDialog(446, "项目管理", {Text(Str::ProjectName), Text(Str::ProjectFolder), Text(Str::Remark)}),
      projects_(ReadProjectFile()) {
  const auto listFiles = [this](std::size_t row) { EndWith(CFileListDlg(projects_[row].folder).ChooseDrawing()); };
  AddButton(114, "新增", [this] { OnAdd(); });
  AddRowButton(116, "编辑", [this](std::size_t row) { OnEdit(row); });
  AddRowButton(212, "文件列表", listFiles);
  AddRowButton(211, "打开文件夹", [this](std::size_t row) { OnOpenFolder(row); });
  AddRowButton(213, "移除", [this](std::size_t row) { OnRemove(row); });
  AddButton(214, "全部移除", [this] { OnRemoveAll(); });
  OnDoubleClick(listFiles);

  // Sorted before the first fill, because the row handlers use the row number as an index into
  // projects_.
  SortProjects(projects_);
  FillList(0);
}

bool CProjectMngDlg::OnOK() {
  WriteProjectFile(projects_);
  return true;
}

void CProjectMngDlg::FillList(std::size_t selected) const {
  std::vector<KdUiTexts> rows;
  for (const auto& [name, folder, remark] : projects_) rows.push_back({name, folder, remark});
  ShowRows(std::move(rows), selected);
}

// A copy, since sorting moves the list's own records.
void CProjectMngDlg::SortAndSelect(CProjectData project) {
  SortProjects(projects_);
  // Editing B into Z in A, B, C gives A, C, Z, so the row to select is 2. Of records alike in all
  // three fields the first is found, and its row looks the same.
  FillList(std::ranges::find(projects_, project) - projects_.begin());
}

void CProjectMngDlg::OnAdd() {
  CProjectData project;
  if (CProjectEditDlg(project).doModal()) SortAndSelect(projects_.emplace_back(project));
}

void CProjectMngDlg::OnEdit(std::size_t row) {
  if (CProjectEditDlg(projects_[row]).doModal()) SortAndSelect(projects_[row]);
}

// Handed anything but a folder, the desktop might run it.
void CProjectMngDlg::OnOpenFolder(std::size_t row) const {
  const std::string& folder = projects_[row].folder;
  std::error_code ignored;
  // A failed check counts as no folder, and then the desktop is not called at all.
  if (!std::filesystem::is_directory(folder, ignored) || !kdedOpenFile(folder))
    kduiMessageBox(fmt::sprintf("找不到文件夹“%s”。", folder));
}

void CProjectMngDlg::OnRemove(std::size_t row) {
  if (!kduiAskYesNo(Text(Str::ConfirmDelete))) return;
  projects_.erase(projects_.begin() + row);
  // The row now holds the project that followed: removing row 1 of 0 to 2 selects the former row
  // 2.
  FillList(row);
}

void CProjectMngDlg::OnRemoveAll() {
  projects_.clear();
  FillList(0);
}
