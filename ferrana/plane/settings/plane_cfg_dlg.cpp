/*
 * Builds both settings pages on the dialog's one draft and lets OK through only with a usable
 * scale.
 */
#include "ferrana/plane/settings/plane_cfg_dlg.h"

#include "ferrana/cadutil/scale_check.h"
#include "korvo/ui/control_ids.h"

namespace {

constexpr int kOk = 146, kCancel = 147, kTabs = 148;

}  // namespace

CPlaneCfgDlg::CPlaneCfgDlg(CPlaneConfig& config)
    : RecordDialog(114, "平面线路配置", config),
      designPage_(form().page(kTabs, 112, "设计参数"), draft(), config),
      drawingPage_(form().page(kTabs, 113, "绘图参数"), draft()) {
  kduiSetControlId(*control(kOkButton).widget(), kOk);
  kduiSetControlId(*control(kCancelButton).widget(), kCancel);
}

bool CPlaneCfgDlg::OnBnClickedOk() {
  // Refuse runs only when the scale check fails, and its result then decides the outcome.
  return IsUsableScale(draft().scale) || Refuse("平面图设计比例无效，请输入两个正数之比，如1:1000！");
}
