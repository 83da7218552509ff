#include "quillery/panel/main_dock_bar.h"

#include <QGuiApplication>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/ui/dock_bar.h"
#include "quillery/panel/build_settings.h"
#include "quillery/panel/cmd_panel_dlg.h"

namespace {

constexpr char kToolId[] = "{82E4D578-0C59-4E7C-A476-89C09DD6DAE3}";
// Shown in the bar's title, and on its tab when the user stacks it with another bar.
constexpr const char* kBarTitle = *kPanelTitle ? kPanelTitle : "命令面板";
constexpr char kWidthKey[] = "Common/Width";
constexpr int kStripWidth = 20, kNarrowestPanel = 60, kDefaultWidth = 200, kWidestPanel = 10'000;  // pixels
constexpr std::chrono::milliseconds kDragPoll{50};

QString GetConfigIniPath() {
  return QString::fromStdString(kdutSpecialFolder(KdFolder::UserAppData) / "Brisklet" / "Config.ini");
}

// Never so narrow that the bar would collapse again as soon as it has opened.
int ReadWidth() {
  const auto stored = QSettings(GetConfigIniPath(), QSettings::IniFormat).value(kWidthKey).toString();
  const int width = kdutLeadingInt(stored.toStdString());
  return width > 0 ? std::clamp(width, kNarrowestPanel, kWidestPanel) : kDefaultWidth;
}

// Makes the file's folders when they are missing.
void WriteWidth(int width) { QSettings(GetConfigIniPath(), QSettings::IniFormat).setValue(kWidthKey, width); }

class CMainDockBar final : public CKdUiDockControlBar {
 public:
  CMainDockBar()
      : CKdUiDockControlBar(kBarTitle, kToolId),
        panel_(LoadCommandFile(GetModuleFolder() / "cmd.txt"), [this] { ExpandBar(); }) {
    setPanel(panel_);
    dragTimer_.setSingleShot(true);
    dragTimer_.callOnTimeout([this] { FollowWidth(); });
    ExpandBar();
  }

 private:
  void CollapseBar() {
    panel_.SetCollapsed(true);
    dock(KdUiDockSide::Left, kStripWidth);
  }

  void ExpandBar() {
    dock(KdUiDockSide::Left, ReadWidth());
    panel_.SetCollapsed(false);
  }

  bool OnClosing() override {
    CollapseBar();
    return false;
  }

  void SizeChanged(int, int, bool) override { FollowWidth(); }

  // Only the width at which a drag ends counts. On its way the edge passes widths that would collapse the bar under the
  // mouse, and that are not worth remembering.
  void FollowWidth() {
    if (QGuiApplication::mouseButtons()) return dragTimer_.start(kDragPoll);
    const int width = widget()->width();
    if (panel_.IsCollapsed() && width <= kStripWidth) return;
    if (!panel_.IsCollapsed() && width < kNarrowestPanel) return CollapseBar();
    panel_.SetCollapsed(false);
    WriteWidth(width);
  }

  CCmdPanelDlg panel_;
  QTimer dragTimer_;
};

std::unique_ptr<CMainDockBar> mainDockBar;

}  // namespace

void ShowCommandPanel() {
  if (mainDockBar)
    mainDockBar->dock(KdUiDockSide::Right);
  else
    mainDockBar = std::make_unique<CMainDockBar>();
  mainDockBar->setVisible(true);
}

void DestroyCommandPanel() { mainDockBar.reset(); }
