// Each class lists its data members once. That list serves undo, the checks on a new entity, and copying between
// drawings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "korvo/database/name.h"
#include "korvo/database/object.h"
#include "korvo/geometry/curve.h"

class KdDbCustomObject;
class KdDbText;

enum class KdDbNameKind { Layer, Linetype, TextStyle, DimStyle };

// A visitor may change what it is shown, and overrides only what concerns it.
class KdDbFieldVisitor {
 public:
  virtual void real(double&) {}
  virtual void whole(std::int32_t&) {}
  virtual void string(std::string&) {}
  virtual void recordName(KdDbNameKind, KdDbName&) {}
  virtual void block(KdDbObjectId&) {}
  virtual void curve(KdGeCurve&) {}
  // A list of vertices, such as a hatch's loop. Unless overridden, its count and then each vertex's coordinates and
  // bulge.
  virtual void vertices(std::vector<KdGeVertex>& list);
  virtual void fileData(KdDbFileDataRef&) {}
  virtual void customObject(KdDbCustomObject&) {}
  virtual void proxyBytes(std::string&) {}
  // Follows the fields of a text or an attribute.
  virtual void endOfText(KdDbText&) {}

 protected:
  ~KdDbFieldVisitor() = default;
};
