// The entities that the user is gathering by picks and windows, before a command or at its request.
#pragma once

#include <optional>

#include "korvo/database/object_id.h"
#include "korvo/geometry/point.h"

class KdEdSelection {
 public:
  // A click picks the entity under it, or else opens a window that the next click closes. Drawn to the right, the
  // window takes what lies inside it; drawn to the left, also what crosses it.
  void click(const KdGePoint3d& point, bool remove);
  void add(const KdDbObjectIdArray& ids);
  void clear() { *this = {}; }

  // In the order in which they were chosen.
  const KdDbObjectIdArray& ids() const { return ids_; }
  // Of the window that is open.
  const std::optional<KdGePoint3d>& corner() const { return corner_; }

 private:
  KdDbObjectIdArray entitiesOfClick(const KdGePoint3d& point);

  KdDbObjectIdArray ids_;
  std::optional<KdGePoint3d> corner_;
};
