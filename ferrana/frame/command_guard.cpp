#include "ferrana/frame/command_guard.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/frame/build_settings.h"
#include "ferrana/model/data_server.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/input.h"
#include "korvo/ui/dialog.h"

namespace {

void ReportUnreadableVersion(int version) {
  const std::string message =
      fmt::sprintf("\n此文件版本号是:%d,当前软件序列化版本号是：%d，请尝试使用最新版本的软件:%s", version, kDataVersion,
                   kWebAddress);
  kduiMessageBox(message);
  kdedPrompt(message);
}

bool Require(bool condition, Str complaint) {
  if (!condition) kdedPrompt(Text(complaint));
  return condition;
}

}  // namespace

bool CanRunCommand() {
  if (GetDataKind() == DataKind::None) return true;
  const auto version = ReadDataVersion();
  if (!version) {
    WriteDataVersion();
    return true;
  }
  const bool readable = *version >= kOldestDataVersion && *version <= kDataVersion;
  if (!readable) ReportUnreadableVersion(*version);
  return readable;
}

bool BeginPlanCommand() {
  if (!CanRunCommand()) return false;
  EnsurePlaneData();
  return Require(GetDataKind() == DataKind::Plane, Str::NotAPlan);
}

bool BeginExistingPlanCommand() { return CanRunCommand() && Require(GetDataKind() == DataKind::Plane, Str::NotAPlan); }

bool BeginProfileCommand() { return CanRunCommand() && Require(IsProfile(GetDataKind()), Str::NotAProfile); }

std::optional<std::filesystem::path> RequireSavedDrawing() {
  const std::filesystem::path& path = kdDocManagerPtr()->currentDocument()->path();
  if (!path.empty()) return path;
  kduiMessageBox(Text(Str::SaveDocumentFirst));
  return std::nullopt;
}
