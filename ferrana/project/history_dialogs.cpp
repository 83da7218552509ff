/*
 * Lets the user browse the kept versions of a drawing, open one, copy one elsewhere or edit its
 * remark, and asks before a save whether to keep the old file. The list dialog builds its versions
 * once, and the row numbers from its buttons index straight into that list. Edited remarks change
 * the list in memory and are saved through OnOK.
 */
#include "ferrana/project/history_dialogs.h"

#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/strings.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"

namespace {

void AddRemarkField(const KdUiForm& form, std::string& remark) { form.memo(124, "本次修改备注:", remark); }

class CHistoryEditDlg final : public RecordDialog<CHistoryData> {
 public:
  explicit CHistoryEditDlg(CHistoryData& version) : RecordDialog(450, "备注编辑", version) {
    setCaption(fmt::sprintf(Text(Str::HistoryRemarkTitle), version.drawing.string()));
    AddRemarkField(form(), draft().remark);
  }
};

// Both checks come before the copy, so a refused target is left untouched. The extension is
// compared without regard to case, and a drawing that is open is not overwritten beneath its
// window.
KdResult<> CopyDrawing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!kdutEqualNoCase(to.extension().string(), kDrawingExtension))
    return KdFailure{fmt::sprintf("图形文件的扩展名必须是%s。", kDrawingExtension)};
  if (FindOpenDocument(to)) return KdFailure{fmt::sprintf("“%s”已经打开。", to.string())};
  return CopyFile(from, to);
}

}  // namespace

CHistoryAddDlg::CHistoryAddDlg() : FerranaDialog(451, "将修改前的文件保存到历史记录") {
  AddRemarkField(form(), remark);
  control(kOkButton).setText("是");
  control(kCancelButton).setText("否");
}

CFileHistoryDlg::CFileHistoryDlg(const std::filesystem::path& drawing)
    : DrawingListDialog(448, "历史版本列表", {Text(Str::Time), Text(Str::Remark)}),
      versions_(BuildHistoryList(drawing)) {
  const auto editRemark = [this](std::size_t row) { OnEditRemark(row); };
  AddRowButton(216, "打开文件", [this](std::size_t row) { EndWith(versions_[row].drawing); });
  AddRowButton(116, "编辑备注", editRemark);
  AddRowButton(218, "另存为...", [this](std::size_t row) { OnSaveAs(row); });
  OnDoubleClick(editRemark);
  FillList(0);
}

bool CFileHistoryDlg::OnOK() {
  SaveHistoryRemarks(versions_);
  return true;
}

void CFileHistoryDlg::FillList(std::size_t selected) const {
  std::vector<KdUiTexts> rows;
  // Rows follow the order of versions_, which the row handlers rely on. Line breaks become blanks
  // for display alone; the stored remark keeps them.
  for (const CHistoryData& version : versions_)
    rows.push_back({FormatHistoryTime(version.stamp), kdutReplaceAll(kdutTrim(version.remark), "\n", " ")});
  ShowRows(std::move(rows), selected);
}

void CFileHistoryDlg::OnEditRemark(std::size_t row) {
  if (CHistoryEditDlg(versions_[row]).doModal()) FillList(row);
}

void CFileHistoryDlg::OnSaveAs(std::size_t row) const {
  const auto target = kduiAskSaveFile({.title = "另存为",
                                       .filter = fmt::sprintf("图形文件(*%s);;所有文件(*)", kDrawingExtension),
                                       .extension = std::string(kDrawingExtension)});
  if (!target) return;
  const auto copied = CopyDrawing(versions_[row].drawing, *target);
  // The exact reason goes to the command line, while the box says just whether the copy was made.
  if (!copied) kdutPrintf("\n%s", copied.why());
  kduiMessageBox(Text(copied ? Str::CopySaved : Str::CopyNotSaved));
}
