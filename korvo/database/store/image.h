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

  bool operator==(const KdDbImage& other) const;
  // The same as comparing with an image of the object, without making one.
  bool matches(KdDbObject& object) const;

 private:
  std::string bytes_;
  // What a plug-in's object filed. That can be megabytes, so it stays where it was written, and copies share it.
  std::shared_ptr<const std::string> customData_;
  std::vector<KdDbFileDataRef> fileData_;
};
