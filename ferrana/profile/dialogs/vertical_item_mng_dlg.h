// The band manager: the order, captions and heights of the table's bands, and which of them are drawn.
#pragma once

#include <vector>

#include "ferrana/profile/model/vertical_item.h"
#include "ferrana/ui/dialog.h"
#include "ferrana/ui/listkit/list_ctrl.h"

class CVerticalItemMngDlg final : public RecordDialog<std::vector<CVerticalItem>> {
 public:
  explicit CVerticalItemMngDlg(std::vector<CVerticalItem>& bands);

 private:
  void OnInitDialog() override { FillList(0); }
  bool OnBnClickedOk() override;

  void FillList(int selectedRow);
  // What was typed lives only in the cells, so this comes before every change that refills the list.
  void TakeCells();

  void OnAdd();
  void OnMoveUp() { MoveSelectedBand(-1); }
  void OnMoveDown() { MoveSelectedBand(+1); }
  void MoveSelectedBand(int rows);
  void OnClickList(int row, int column);

  CListCtrlEditor list_;
};
