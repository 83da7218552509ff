// The base of the dialogs whose buttons act at once.
#pragma once

#include <string>

#include "ferrana/ui/dialog.h"

// It has no "确定" and "取消", and is closed by its close box or Esc.
class ToolDialog : public FerranaDialog {
 protected:
  ToolDialog(int id, const std::string& caption) : FerranaDialog(id, caption) {
    for (const int button : {kOkButton, kCancelButton}) control(button).setVisible(false);
  }

  static bool RefuseStep() { return Refuse("计算步长太小，请输入更大的步长！"); }
};
