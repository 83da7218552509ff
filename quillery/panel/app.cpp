// Quillery's entry points and its four commands.
#include "korvo/desktop/files.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/input.h"
#include "korvo/editor/open_file.h"
#include "korvo/editor/plugin.h"
#include "quillery/panel/build_settings.h"
#include "quillery/panel/main_dock_bar.h"

namespace {

constexpr char kCommandGroup[] = "Nubrook";

void ShowPanelCommand() { ShowCommandPanel(); }

void PebblenAbout() {
  kdutPrintf("\n版本：1.00  \n如需帮助，请联系QQ：%s \n下载最新版本，请访问地址%s", kContactNumber, kDownloadAddress);
}

void PebblenHelp() {
  const auto document = kdutSpecialFolder(KdFolder::Program) / "Pebblen" / "help.doc";
  kdedOpenFile(document);
}

void PebblenViewUpdate() {
  if (!kdedOpenAddress(kDownloadAddress)) kdedPrompt("\n未设置下载地址。");
}

void RegisterPanelCommands() {
  const std::pair<const char*, void (*)()> commands[] = {{"pebblen", ShowPanelCommand},
                                                         {"PebblenAbout", PebblenAbout},
                                                         {"PebblenHelp", PebblenHelp},
                                                         {"PebblenViewUpdate", PebblenViewUpdate}};
  for (const auto& [name, handler] : commands)
    kdedCommandStack().addCommand(
        {kCommandGroup, name, name, KdCommandFlag::Transparent | KdCommandFlag::UsePickSet, handler});
}

class CNubrookApp final : public KdRxKdxApp {
  void OnInitApp() override {
    RegisterPanelCommands();
    ShowCommandPanel();
  }

  void OnUnloadApp() override {
    kdedCommandStack().removeGroup(kCommandGroup);
    DestroyCommandPanel();
  }
};

CNubrookApp application;

}  // namespace

std::int32_t kdrxEntryPoint(std::int32_t message, KdRxAppPacket* packet) {
  return application.dispatch(message, packet);
}

std::int32_t kdrxGetApiVersion() { return kKdxApiVersion; }
