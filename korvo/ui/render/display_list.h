// What the entities of a block look like, laid out flat for painting. It is kept in batches of entities that follow
// each other, so that a change records only its own batch again, and a batch out of sight is passed over whole.
#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "korvo/ui/render/lettering.h"
#include "korvo/ui/render/styles.h"

namespace KdRender {

struct Shape {
  enum class Kind : std::uint8_t { OpenPath, ClosedPath, Fill, Text, Dot, Block };

  KdGeExtents box;
  double width = 0, dashScale = 1;
  std::uint32_t first = 0, count = 0;  // in the batch's list for this kind
  std::uint32_t style = 0;
  Kind kind = Kind::Dot;
};

struct Insertion {
  KdDbObjectId block;
  KdGeMatrix3d transform;
};

struct Batch {
  Batch(std::span<const KdDbEntity* const> entities, Styles& styles);

  KdDbObjectIdArray ids;
  KdGeExtents box;
  std::vector<Shape> shapes;
  std::vector<KdGeVertex> vertices;
  std::vector<std::vector<KdGeVertex>> loops;
  std::vector<TextLine> texts;
  std::vector<Insertion> insertions;
};

using IdSet = std::unordered_set<KdDbObjectId>;

class DisplayList {
 public:
  // Drops what was recorded of these entities, given in ascending order, and of references to these blocks.
  void forget(std::span<const KdDbObjectId> sortedEntities);
  void forgetReferencesTo(const IdSet& blocks);

  // Makes the list show these entities. False when it did so already.
  bool update(std::span<const KdDbEntity* const> entities, Styles& styles);

  const std::vector<Batch>& batches() const { return batches_; }

 private:
  bool shows(std::span<const KdDbEntity* const> entities) const;

  std::vector<Batch> batches_;
  bool hasGaps_ = false;
};

}  // namespace KdRender
