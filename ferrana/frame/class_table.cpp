#include "ferrana/frame/class_table.h"

#include <string_view>
#include <vector>

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_data.h"
#include "ferrana/profile/model/vertical_data.h"
#include "ferrana/reactors/document_reactor.h"

namespace {

struct PluginClass {
  std::string_view name;
  void (*registerClass)();
};

template <class T>
constexpr PluginClass kClass{T::kClassName, T::RegisterClass};

constexpr PluginClass kClasses[] = {
    kClass<CTQDbObject>,     kClass<CPlaneData>, kClass<CPlaneConfig>,      kClass<CVerticalData>,
    kClass<CVerticalConfig>, kClass<CFrameData>, kClass<TqDocumentReactor>,
};

}  // namespace

void RegisterClasses() {
  for (const auto& entry : kClasses) entry.registerClass();
}

void DeleteClasses() {
  std::vector<std::string_view> names;
  for (const auto& entry : kClasses) names.push_back(entry.name);
  deleteKdRxClasses(names);
}
