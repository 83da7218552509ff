// Dragging an inner point of a line while a preview of its curve follows the cursor.
#pragma once

#include <optional>
#include <string>

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_line.h"

void DragPlaneNode();

// The preview lives as long as this does. The line is only read.
class NodeDrag {
 public:
  NodeDrag(const CPlaneConfig& config, const CPlaneLine& line, std::size_t index);
  ~NodeDrag() { EraseDragEntities(); }
  NodeDrag(const NodeDrag&) = delete;
  NodeDrag& operator=(const NodeDrag&) = delete;

  // Draws the preview where the point is now. False for an end of the line, which cannot be dragged.
  bool PrepareNodeDrag();
  // Where the designer drops the point.
  std::optional<KdGePoint3d> RunNodeDrag();
  void NodeDragCallback(const KdGePoint3d& cursor);
  const KdDbObjectIdArray& Preview() const { return preview_; }

 private:
  void EraseDragEntities();

  const CPlaneConfig& config_;
  const CPlaneLine& line_;
  std::size_t index_;
  std::string name_;
  KdDbObjectIdArray preview_;
};
