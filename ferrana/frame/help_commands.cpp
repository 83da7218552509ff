#include "ferrana/frame/help_commands.h"

#include "ferrana/cadutil/files.h"
#include "ferrana/frame/build_settings.h"
#include "ferrana/model/pair_array.h"
#include "ferrana/ui/dialog.h"
#include "korvo/editor/open_file.h"

namespace {

class CAboutDlg final : public FerranaDialog {
 public:
  CAboutDlg() : FerranaDialog(130, std::string(kProductTitle)) {
    const KdUiForm head = form().row();
    head.label("").setIcon(GetPluginFolder() / "icons" / "ferrana.png");
    const KdUiForm lines = head.column();
    // A build may leave any of its settings empty; the box then shows no empty line or field for it.
    lines.label(kHostBuild.empty() ? std::string(kProductTitle) : fmt::sprintf("%s（%s）", kProductTitle, kHostBuild),
                174);
    lines.label(fmt::sprintf("内部版本:%d", kDataVersion), 178);
    if (!kLegalNotice.empty()) lines.label(std::string(kLegalNotice), 177);

    if (!kFeedbackAddress.empty()) {
      const KdUiForm feedback = form().group("意见与反馈");
      feedback.text(200, "").setText(std::string(kFeedbackAddress)).setReadOnly();
      feedback.memo(232, "").setText(std::string(kFeedbackAddress)).setReadOnly();
    }

    control(kOkButton).setText("关闭");
    control(kCancelButton).setVisible(false);
  }
};

}  // namespace

void TQ_About() { CAboutDlg().doModal(); }

void TQ_Help() {
  const auto manual = GetPluginFolder() / "doc" / kManualFile;
  kdedOpenFile(manual);
}
