// The project manager, from which a project's editor and its file list are opened.
#pragma once

#include "ferrana/project/drawing_list_dlg.h"
#include "ferrana/project/project_list.h"

// Edits the project list, which is written on OK.
class CProjectMngDlg final : public DrawingListDialog {
 public:
  CProjectMngDlg();

 private:
  bool OnOK() override;
  void FillList(std::size_t selected) const;
  void SortAndSelect(CProjectData project);

  void OnAdd();
  void OnEdit(std::size_t row);
  void OnOpenFolder(std::size_t row) const;
  void OnRemove(std::size_t row);
  void OnRemoveAll();

  ProjectList projects_;
};
