// The settings of a profile.
#pragma once

#include "ferrana/profile/model/vertical_config.h"
#include "ferrana/ui/dialog.h"

class CVerticalCfgDlg final : public RecordDialog<CVerticalConfig> {
 public:
  explicit CVerticalCfgDlg(CVerticalConfig& config);

 private:
  // Refuses with the message of the first broken rule; true when all rules hold.
  bool OnBnClickedOk() override;
};
