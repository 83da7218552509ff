// A plug-in is the shared library plugins/<name>/lib<name>.so below the program's folder. It exports two functions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/desktop/result.h"

inline constexpr std::int32_t kKdxApiVersion = 0x07E20028;

enum class KdRxMessage : std::int32_t { InitApp = 1, UnloadApp = 2, LoadDwg = 3, UnloadDwg = 4, InvokeFunction = 5 };

struct KdRxAppPacket {
  std::string name;
  bool unloadable = false, multiDocumentAware = false;  // declared by the plug-in when it starts
};

extern "C" {
std::int32_t kdrxEntryPoint(std::int32_t message, KdRxAppPacket* packet);
std::int32_t kdrxGetApiVersion();
}

// The base of a plug-in's application object, to which its entry point hands every message.
class KdRxKdxApp {
 public:
  virtual ~KdRxKdxApp() = default;
  // Messages that need no work answer 0, which is success.
  std::int32_t dispatch(std::int32_t message, KdRxAppPacket* packet);

 protected:
  virtual void OnInitApp() = 0;
  virtual void OnUnloadApp() = 0;
};

// Where a plug-in's library and data files lie.
std::filesystem::path kdrxModuleFolder(std::string_view name);

KdResult<> kdrxLoadModule(std::string_view name);
// Starts a plug-in that is linked into the running program.
KdResult<> kdrxLoadModule(std::string_view name, decltype(&kdrxEntryPoint) entryPoint);
bool kdrxUnloadModule(std::string_view name);

// The names of the plug-ins below the program's folder, sorted.
std::vector<std::string> kdrxInstalledModules();
// At the program's end: the last one loaded goes first, unloadable or not.
void kdrxUnloadAllModules();
