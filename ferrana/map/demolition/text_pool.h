// Texts that are found by their place and handed out once each.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "ferrana/map/demolition/buildings.h"
#include "korvo/database/box_tree.h"

class TextPool {
 public:
  // The texts must outlive the pool.
  explicit TextPool(std::span<const BuildingText> texts);

  bool IsTaken(std::size_t index) const { return taken_[index]; }

  // Takes the texts that have their anchor in the box and are wanted, from the last to the first.
  std::vector<const BuildingText*> Take(const KdGeExtents& box, const std::function<bool(const BuildingText&)>& wanted);

 private:
  std::span<const BuildingText> texts_;
  KdDbBoxTree anchors_;
  std::vector<bool> taken_;
};
