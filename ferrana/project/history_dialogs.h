// The dialogs of a drawing's history: the question before a save, and the list of versions.
#pragma once

#include <filesystem>

#include "ferrana/project/drawing_list_dlg.h"
#include "ferrana/project/history.h"

// Asks whether to keep the version that is about to be replaced, and for a remark on the new one.
class CHistoryAddDlg final : public FerranaDialog {
 public:
  CHistoryAddDlg();

  std::string remark;
};

// The versions of one drawing. Edited remarks are written on OK.
class CFileHistoryDlg final : public DrawingListDialog {
 public:
  explicit CFileHistoryDlg(const std::filesystem::path& drawing);

 private:
  bool OnOK() override;
  void FillList(std::size_t selected) const;
  void OnEditRemark(std::size_t row);
  void OnSaveAs(std::size_t row) const;

  HistoryList versions_;
};
