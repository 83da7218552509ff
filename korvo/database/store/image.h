#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvo/database/object.h"

// The state of an object at one moment. It is plain data, so it outlives the plug-in that defined the object.
class KdDbImage {
 public:
  explicit KdDbImage(KdDbObject& object);

  // In place, so that whoever has the object open may go on using it.
  void restore(KdDbObject& object) const;

  bool operator==(const KdDbImage&) const = default;

 private:
  std::string bytes_;
  std::vector<std::shared_ptr<const KdDbFileData>> fileData_;
};
