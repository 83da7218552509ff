/*
 * Keeps the registry of plug-in classes and converts objects in the live databases as classes come
 * and go. Registering a new class reads the bytes of its proxies into real objects; removing one
 * writes its objects to bytes and puts proxies in their place. Both directions run through
 * convertEverywhere, and reading a single object shares readObject with registration, falling back
 * to a proxy on failure.
 */
#include "korvo/database/custom_object.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "korvo/database/store/store.h"

namespace {

// Never destroyed, because plug-ins may be unloaded during the destruction of statics.
std::map<std::string, KdRxClass, std::less<>>& classes() {
  // The nodes of a std::map stay where they are, so the description pointers given out remain good
  // until their own class is erased.
  static auto& registry = *new std::map<std::string, KdRxClass, std::less<>>;
  return registry;
}

std::unique_ptr<KdDbObject> makeProxy(std::string_view className, std::string_view bytes) {
  auto proxy = std::make_unique<KdDbProxyObject>();
  proxy->className = className;
  proxy->bytes = bytes;
  return proxy;
}

// Replaces each object of type From in the live databases by what `convert` makes of it, if anything.
template <class From>
void convertEverywhere(const auto& convert) {
  for (auto* store : KdDbStore::all())
    store->substitute([&](const KdDbObject& object) {
      const auto* from = dynamic_cast<const From*>(&object);
      std::unique_ptr<KdDbObject> converted = from ? convert(*from) : nullptr;
      // `convert` passes on only the class name and the bytes, so the file data is carried over
      // here for both directions.
      if (converted) converted->setFileData(object.sharedFileData());
      return converted;
    });
}

// Null when the class is unknown or cannot read the bytes.
std::unique_ptr<KdDbObject> readObject(std::string_view className, std::string_view bytes,
                                       const KdDbDatabase* database) {
  const auto* description = kdrxFindClass(className);
  auto object = description && description->create ? description->create() : nullptr;
  KdDbReadFiler filer(bytes, database);
  // filer.ok() is asked after reading, so an object that ran past the end of its bytes is refused
  // even if it answered Ok.
  if (!object || object->ReadDwgFields(filer) != ErrorStatus::Ok || !filer.ok()) return nullptr;
  return object;
}

}  // namespace

const KdRxClass* newKdRxClass(const KdRxClass& description) {
  // An existing entry is left as it was, so the comparison below is with the first registration.
  const auto [entry, isNew] = classes().try_emplace(description.name, description);
  if (entry->second != description) {
    fmt::print(stderr, "类 {} 已有不同的定义\n", description.name);
    std::abort();
  }
  // A proxy whose bytes cannot be read gets null from readObject and stays a proxy.
  if (isNew)
    convertEverywhere<KdDbProxyObject>([&](const KdDbProxyObject& proxy) {
      return proxy.className == description.name ? readObject(proxy.className, proxy.bytes, proxy.database()) : nullptr;
    });
  return &entry->second;
}

void deleteKdRxClass(std::string_view name) { deleteKdRxClasses({&name, 1}); }

void deleteKdRxClasses(std::span<const std::string_view> names) {
  if (!kddbIsEnding())
    convertEverywhere<KdDbCustomObject>([&](const KdDbCustomObject& object) {
      const std::string_view name = object.isA();
      return std::ranges::find(names, name) != names.end() ? makeProxy(name, kddbWriteCustomObject(object)) : nullptr;
    });
  // Erased only after the conversion; names that are not registered are passed over.
  for (const std::string_view name : names)
    if (const auto entry = classes().find(name); entry != classes().end()) classes().erase(entry);
}

const KdRxClass* kdrxFindClass(std::string_view name) {
  const auto entry = classes().find(name);
  return entry == classes().end() ? nullptr : &entry->second;
}

std::unique_ptr<KdDbObject> kddbReadCustomObject(std::string_view className, std::string_view bytes,
                                                 const KdDbDatabase* database) {
  auto object = readObject(className, bytes, database);
  return object ? std::move(object) : makeProxy(className, bytes);
}

std::string kddbWriteCustomObject(const KdDbCustomObject& object) {
  KdDbWriteFiler filer(object.database());
  object.WriteDwgFields(filer);
  return filer.bytes();
}
