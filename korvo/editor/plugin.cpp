/*
 * Loads plug-ins, keeps the started ones in `modules` in the order of loading, and sends them
 * their start and end messages. Loading by name opens the library, checks its two exports and its
 * interface version, and passes the entry point to the other overload, which adds the module only
 * once InitApp has succeeded. Unloading goes through unload(), for one module or for all.
 */
#include "korvo/editor/plugin.h"

#include <dlfcn.h>
#include <fmt/printf.h>

#include <algorithm>
#include <memory>

#include "korvo/desktop/files.h"

namespace {

struct Module {
  KdRxAppPacket packet;
  decltype(&kdrxEntryPoint) entryPoint;

  std::int32_t send(KdRxMessage message) { return entryPoint(static_cast<std::int32_t>(message), &packet); }
};

std::vector<Module> modules;

auto findModule(std::string_view name) {
  return std::ranges::find_if(modules, [&](const Module& module) { return module.packet.name == name; });
}

// The module leaves the list before it hears UnloadApp, so a lookup during that message no longer
// finds it, and changes to the list cannot pull it away from under the call.
void unload(std::vector<Module>::iterator place) {
  auto module = std::move(*place);
  modules.erase(place);
  module.send(KdRxMessage::UnloadApp);
}

std::filesystem::path libraryOf(std::string_view name) {
  return kdrxModuleFolder(name) / fmt::sprintf("lib%s.so", name);
}

KdFailure cannotLoad(std::string_view name, std::string_view why) {
  return {fmt::sprintf("无法加载插件 %s：%s", name, why)};
}

}  // namespace

std::int32_t KdRxKdxApp::dispatch(std::int32_t message, KdRxAppPacket* packet) {
  if (message == static_cast<std::int32_t>(KdRxMessage::InitApp)) {
    if (packet) packet->unloadable = packet->multiDocumentAware = true;
    OnInitApp();
  } else if (message == static_cast<std::int32_t>(KdRxMessage::UnloadApp)) {
    OnUnloadApp();
  }
  return 0;
}

std::filesystem::path kdrxModuleFolder(std::string_view name) {
  return kdutSpecialFolder(KdFolder::Program) / "plugins" / name;
}

std::vector<std::string> kdrxInstalledModules() {
  std::vector<std::string> names;
  std::error_code error;
  // The empty name gives the plugins folder itself. If that cannot be opened, the loop has no
  // turns and the result is empty.
  for (const auto& folder : std::filesystem::directory_iterator(kdrxModuleFolder({}), error))
    if (const auto name = folder.path().filename().string(); exists(libraryOf(name), error)) names.push_back(name);
  std::ranges::sort(names);
  return names;
}

KdResult<> kdrxLoadModule(std::string_view name) {
  // The code stays mapped for good: drawings and their histories hold objects of a plug-in's classes beyond its end.
  const std::unique_ptr<void, int (*)(void*)> library(
      dlopen(libraryOf(name).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE), dlclose);
  if (!library) return cannotLoad(name, dlerror());

  const auto version = reinterpret_cast<decltype(&kdrxGetApiVersion)>(dlsym(library.get(), "kdrxGetApiVersion"));
  const auto entryPoint = reinterpret_cast<decltype(&kdrxEntryPoint)>(dlsym(library.get(), "kdrxEntryPoint"));
  if (!version || !entryPoint) return cannotLoad(name, "缺少入口函数。");
  if (version() != kKdxApiVersion) return cannotLoad(name, "接口版本不符。");
  return kdrxLoadModule(name, entryPoint);
}

KdResult<> kdrxLoadModule(std::string_view name, decltype(&kdrxEntryPoint) entryPoint) {
  // Loading a running plug-in again succeeds without a second InitApp.
  if (findModule(name) != modules.end()) return {};
  Module module{{std::string(name)}, entryPoint};
  try {
    // The packet is still a local here and is moved into the list afterwards, so its address does
    // not hold beyond this call.
    if (module.send(KdRxMessage::InitApp) != 0) return cannotLoad(name, "初始化失败。");
  } catch (const std::exception& error) {
    return cannotLoad(name, error.what());
  }
  modules.push_back(std::move(module));
  return {};
}

bool kdrxUnloadModule(std::string_view name) {
  const auto module = findModule(name);
  // An unknown name and a plug-in that is not unloadable both give false.
  if (module == modules.end() || !module->packet.unloadable) return false;
  unload(module);
  return true;
}

void kdrxUnloadAllModules() {
  while (!modules.empty()) unload(modules.end() - 1);
}
