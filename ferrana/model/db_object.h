// The base of the objects that Ferrana stores in a drawing, and the two smallest of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ferrana/model/pair_array.h"
#include "korvo/database/custom_object.h"

// The entry of the named-object dictionary that holds all stored objects.
inline constexpr char kDataDictionaryName[] = "VELMARCO";

// Stored alone, it is the "Version" entry.
class CTQDbObject : public KdDbCustomObject {
 public:
  static constexpr std::string_view kClassName = "CTQDbObject";
  static void RegisterClass();

  std::string_view isA() const override { return kClassName; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override;
  void WriteDwgFields(KdDbWriteFiler& filer) const override;

  CTQPairArray pairs;
};

// The "FrameCut" entry, whose presence marks a drawing as a single plot sheet.
class CFrameData final : public CTQDbObject {
 public:
  static constexpr std::string_view kClassName = "CFrameData";
  static void RegisterClass();

  std::string_view isA() const override { return kClassName; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override;
  void WriteDwgFields(KdDbWriteFiler& filer) const override;

  KdDbObjectIdArray ids;
};

// The body of every stored class's RegisterClass.
template <class Object>
void RegisterStoredClass(const std::string& dxfName, int proxyFlags = 0) {
  newKdRxClass({.name = std::string(Object::kClassName),
                .parentName = "KdDbObject",
                .dwgVersion = 33,
                .maintenanceVersion = 4,
                .proxyFlags = proxyFlags,
                .dxfName = dxfName,
                .appName = "Tramora",
                .dictionary = kDataDictionaryName,
                .create = []() -> std::unique_ptr<KdDbCustomObject> { return std::make_unique<Object>(); }});
}
