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
  enum class Kind : std::uint8_t { OpenPath, ClosedPath, Fill, Text, Dot, Block, Straights };

  KdGeExtents box;
  std::uint32_t first = 0, count = 0;  // in the batch's list for this kind; a path's count is of vertices
  std::uint32_t look = 0;              // in the batch's looks
  Kind kind = Kind::Dot;
  bool bulged = false;  // a path that has arcs
};

// What the shapes of one entity share, kept once for each batch.
struct Look {
  std::uint32_t style = 0;
  double width = 0, dashScale = 1;
};

// A line of two ends in plan and without width, such as a line of a hatch pattern. The lines that follow each other
// with one look are one shape, which stands for as many paths of two vertices each.
struct Straight {
  Xy from, to;

  KdGeExtents box() const { return KdGeExtents::between(from.point(), to.point()); }
};

struct Insertion {
  KdDbObjectId block;
  KdGeMatrix3d transform;
};

struct Batch {
  Batch() = default;
  Batch(std::span<const KdDbEntity* const> entities, Styles& styles);
  // Records into `scratch` first, which keeps its room for the next batch, so that each list here is of its exact
  // size and made only once.
  Batch(std::span<const KdDbEntity* const> entities, Styles& styles, Batch& scratch);

  std::vector<std::uint64_t> handles;  // of the entities, which are all of one database
  KdGeExtents box;
  std::vector<Look> looks;
  std::vector<Shape> shapes;
  std::vector<double> vertices;  // of paths, as PathVertices lays them out
  std::vector<Straight> straights;
  std::vector<std::vector<KdGeVertex>> loops;
  std::vector<TextLine> texts;
  std::string characters;  // of the texts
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
