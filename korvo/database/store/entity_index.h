// The entities of one block, by drawing order and by place.
//
// Entities are kept in one list that grows at its end; a removed one leaves a gap. Stretches of the list, each much
// shorter than the one before, have a packed tree, and the tail has none. So adding and removing touch no tree, and a
// route that is redrawn again and again beside a large survey repacks only its own stretch.
//
// The boxes are kept rough, from an origin near the first one, at a few millimetres for a survey tens of kilometres
// across. Where a rough box leaves an answer open, the entity's own extents settle it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "korvo/database/box_tree.h"
#include "korvo/database/entity.h"

class KdDbEntityIndex {
 public:
  void add(KdDbEntity& entity);
  void reserve(std::size_t more) { members_.reserve(members_.size() + more); }
  void remove(KdDbEntity& entity);
  // For an entity whose extents may have changed although the entity has not.
  void remeasure(KdDbEntity& entity);

  // Works out the extents of the entities that were added since the last call.
  void measure();
  bool isMeasured() const { return boxes_.size() == members_.size(); }

  // In drawing order.
  std::vector<const KdDbEntity*> entities() const;
  // Read in place unless there are gaps or entities out of order, which are put in order into `copy`.
  KdDbEntityView entities(std::vector<const KdDbEntity*>& copy) const;
  // These two know only what has been measured.
  std::vector<const KdDbEntity*> entitiesIn(const KdGeExtents& box);
  KdGeExtents extents();

 private:
  // An entity and its place in the drawing order, which it keeps while it is in the index.
  struct Member {
    KdDbEntity* entity;
    std::uint64_t order;
  };
  struct Stretch {
    std::size_t end, gaps;
    KdDbBoxTree tree;
  };

  static std::uint64_t orderOf(KdDbEntity* entity);
  static std::vector<const KdDbEntity*> inDrawingOrder(std::span<KdDbEntity* const> entities);
  // The number after the last stretch stands for the tail.
  std::size_t startOf(std::size_t stretch) const { return stretch == 0 ? 0 : stretches_[stretch - 1].end; }
  std::size_t tailStart() const { return startOf(stretches_.size()); }
  void dissolveFrom(std::size_t stretch);
  void packTail();
  std::vector<std::uint32_t> candidatesIn(const KdDbRoughBox& box) const;
  KdDbRoughBox roughBoxOf(const KdDbEntity& entity);

  std::vector<KdDbEntity*> members_;   // null in a gap
  std::vector<KdDbRoughBox> boxes_;    // of the first members; empty for a gap
  std::optional<KdGePoint3d> origin_;  // of the rough boxes, once one of them is not empty
  std::vector<Stretch> stretches_;
  std::size_t gapsInTail_ = 0;
  std::optional<KdGeExtents> extents_;
};
