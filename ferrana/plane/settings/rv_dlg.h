// Edits the radius-speed table of the settings, their platform length and their maximum speed.
#pragma once

#include <optional>
#include <string>

#include "ferrana/model/plane_config.h"
#include "ferrana/plane/settings/rv_tool_dlg.h"
#include "ferrana/ui/listkit/list_ctrl.h"

class CRVDlg final : public RecordDialog<CPlaneConfig> {
 public:
  explicit CRVDlg(CPlaneConfig& config);

 private:
  KdUiList AddNumbersAndList();
  void FillTable(int selectedRow);
  // The draft's table, with what has been typed into the list.
  RVTable& TypedTable();

  KdUiTexts GetRadiusList() const;
  KdUiTexts GetSpeedList();
  std::optional<int> FindRadiusRow(const std::string& radius) const;
  std::optional<int> FindSpeedColumn(const std::string& speed);

  void OnAddRow();
  void OnDelRow();
  void OnAddColumn();
  void OnDelColumn();
  bool OnBnClickedOk() override;

  CListCtrlEditorExt list_;
};
