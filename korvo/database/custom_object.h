// The objects that plug-ins keep in a drawing, and the registry through which their classes are found again by name.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "korvo/database/filer.h"
#include "korvo/database/object.h"

class KdDbCustomObject;

struct KdRxClass {
  std::string name, parentName;
  int dwgVersion = 0, maintenanceVersion = 0, proxyFlags = 0;
  std::string dxfName, appName;
  // The entry of the named-object dictionary under which the application keeps its objects, if it keeps them in one
  // place: a drawing that has lost that dictionary's name gets it back.
  std::string dictionary;
  std::unique_ptr<KdDbCustomObject> (*create)() = nullptr;  // the pseudo-constructor; none for a class never stored

  bool operator==(const KdRxClass&) const = default;
};

// Registers a class; proxies of it in the live databases become objects again. Registering an equal description again
// does nothing; a different one under the same name stops the program.
const KdRxClass* newKdRxClass(const KdRxClass& description);
// The objects of the class in the live databases become proxies, so that no drawing refers to unloaded code.
void deleteKdRxClass(std::string_view name);
// The same for several classes, in one pass over the drawings.
void deleteKdRxClasses(std::span<const std::string_view> names);
const KdRxClass* kdrxFindClass(std::string_view name);

class KdDbCustomObject : public KdDbObject {
 public:
  // The name under which the class is registered.
  virtual std::string_view isA() const = 0;

  // Undo calls this on the living object, so it must replace all that the object held. Any answer but Ok while a
  // drawing is read keeps the bytes as a proxy.
  virtual ErrorStatus ReadDwgFields(KdDbReadFiler& filer) = 0;
  virtual void WriteDwgFields(KdDbWriteFiler& filer) const = 0;

  void visitFields(KdDbFieldVisitor& visit) final;
};

// Stands for an object whose class is unknown or could not read it, and is saved back unchanged.
class KdDbProxyObject final : public KdDbObject {
 public:
  void visitFields(KdDbFieldVisitor& visit) override;

  std::string className, bytes;
};

// The object that the bytes describe, or else their proxy.
std::unique_ptr<KdDbObject> kddbReadCustomObject(std::string_view className, std::string_view bytes,
                                                 const KdDbDatabase* database);
// The bytes that the object's filer writes.
std::string kddbWriteCustomObject(const KdDbCustomObject& object);
