/*
 * Shows a temporary line from a base point whose end follows the cursor, but only along one
 * direction.
 */
#include "ferrana/elements/drag_along_direction.h"

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "korvo/editor/input.h"

void DragAlongDirection::Setup(const KdGePoint3d& base, const KdGeVector3d& direction) {
  // Erases the line of an earlier Setup, whose id would be lost below.
  End();
  base_ = end_ = base;
  direction_ = direction;
  line_ = Pen().Line(base, base);
}

std::optional<KdGePoint3d> DragAlongDirection::Run(std::string_view prompt) {
  const auto follow = [this](const KdGePoint3d& cursor, KdGeMatrix3d&) { Callback(cursor); };
  if (!kdedDragGen({&line_, 1}, prompt, follow)) return std::nullopt;
  return end_;
}

void DragAlongDirection::End() { EraseEntity(line_); }

void DragAlongDirection::Callback(const KdGePoint3d& cursor) {
  // With base (0,0), direction (1,0) and cursor (3,4) the end is (3,0). Without a foot it falls
  // back to the base.
  end_ = ProjectPointToLine(base_, cursor, base_ + direction_).value_or(base_);
  SetLineEndPoint(line_, end_);
}
