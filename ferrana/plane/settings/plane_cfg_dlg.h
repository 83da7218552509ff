// The settings of a plan, on two pages.
#pragma once

#include "ferrana/model/plane_config.h"
#include "ferrana/plane/settings/plane_cfg_pages.h"
#include "ferrana/ui/dialog.h"

class CPlaneCfgDlg final : public RecordDialog<CPlaneConfig> {
 public:
  explicit CPlaneCfgDlg(CPlaneConfig& config);

 private:
  bool OnBnClickedOk() override;

  CPlaneCfgDlg1 designPage_;
  CPlaneCfgDlg2 drawingPage_;
};
