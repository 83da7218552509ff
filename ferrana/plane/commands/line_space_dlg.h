// Asks for the spacing of a new left line along each straight of the right line.
#pragma once

#include <string>
#include <vector>

#include "ferrana/ui/dialog.h"
#include "ferrana/ui/listkit/list_ctrl.h"

class CLineSpaceDlg final : public FerranaDialog {
 public:
  // The list stays empty unless there is one spacing for each name.
  CLineSpaceDlg(const std::vector<std::string>& names, std::vector<double> spacings);

  // After OK, one for each row. A text that is no number counts as 0.
  const std::vector<double>& Spacings() const { return spacings_; }

 private:
  void FillList(const std::vector<std::string>& names);
  bool OnOK() override;

  CListCtrlEditor list_;
  std::vector<double> spacings_;
};
