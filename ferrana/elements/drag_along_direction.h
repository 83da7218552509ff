// A rubber band whose end slides along a fixed direction:
//
//   DragAlongDirection drag;
//   drag.Setup(start, tangent);
//   if (const auto end = drag.Run(prompt)) ...
#pragma once

#include <optional>
#include <string_view>

#include "korvo/database/object_id.h"
#include "korvo/geometry/point.h"

class DragAlongDirection {
 public:
  DragAlongDirection() = default;
  ~DragAlongDirection() { End(); }
  DragAlongDirection(const DragAlongDirection&) = delete;
  DragAlongDirection& operator=(const DragAlongDirection&) = delete;

  // Adds the dragged line, as yet without length, to the working drawing.
  void Setup(const KdGePoint3d& base, const KdGeVector3d& direction);
  // The foot of the user's point on the line through the base point. Nothing for Esc and Enter.
  std::optional<KdGePoint3d> Run(std::string_view prompt);
  // Erases the dragged line.
  void End();

 private:
  void Callback(const KdGePoint3d& cursor);

  KdGePoint3d base_, end_;
  KdGeVector3d direction_;
  KdDbObjectId line_;
};
