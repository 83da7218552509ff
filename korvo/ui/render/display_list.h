// What the entities of a block look like, laid out flat for painting. It is kept in batches of entities that follow
// each other, so that a change records only its own batch again, and a batch out of sight is passed over whole.
#pragma once

#include <array>
#include <iterator>
#include <span>
#include <unordered_set>
#include <vector>

#include "korvo/ui/render/lettering.h"
#include "korvo/ui/render/styles.h"

namespace KdRender {

struct Shape {
  enum class Kind : std::uint8_t { OpenPath, ClosedPath, Fill, Text, Dot, Block, Straight, Straights };

  KdGeExtents box;
  // In the batch's list for this kind: its strokes for paths, fills and straights, its texts, its insertions.
  std::uint32_t first = 0;
  std::uint32_t style : Styles::kNumberBits = 0;
  Kind kind : 3 = Kind::Dot;
  bool bulged : 1 = false;  // a path with arcs
  bool penned : 1 = false;  // of a width, or a dash scale other than 1
  // A single straight, as most lines of a survey are, is a diagonal of its box, and keeps no numbers but its pen.
  // These tell where it starts: at the box's greatest x, at its greatest y.
  bool fromRight : 1 = false, fromTop : 1 = false;
  bool packed : 1 = false;  // a path whose vertices are packed, counted from the least corner of its box
};
static_assert(sizeof(Shape) == 40);

// Paths, fills and runs of straights keep their numbers in the strokes of their batch, from the first of their shape
// on. A path or a run has its width and dash scale when it is penned, then its count of vertices or straights, then the
// x and y of each vertex and its bulge if the path is bulged, or the x and y of both ends of each straight. A straight
// is a line of two ends and no width, such as a line of a hatch pattern: those that follow each other with one style
// and dash scale are one shape, which stands for as many paths of two vertices. A fill has the first of its loops in
// the batch's loops and their count. The vertices of a path without arcs are mostly packed, in fewer numbers.
struct Strokes {
  struct Pen {
    double width = 0, dashScale = 1;
  };
  static constexpr std::size_t kPerStraight = 4;

  // Of a path or a run of straights.
  static Pen penOf(std::span<const double> strokes, const Shape& shape) {
    return shape.penned ? Pen{strokes[shape.first], strokes[shape.first + 1]} : Pen{};
  }
  static std::size_t countOf(std::span<const double> strokes, const Shape& shape) {
    return static_cast<std::size_t>(strokes[countAt(shape)]);
  }
  static std::size_t countAt(const Shape& shape) { return shape.first + (shape.penned ? 2 : 0); }
  static std::span<const double> numbersOf(std::span<const double> strokes, const Shape& shape, std::size_t each) {
    return strokes.subspan(countAt(shape) + 1, countOf(strokes, shape) * each);
  }
  // Of a single straight: the x and y of its ends.
  static std::array<double, kPerStraight> endsOf(const Shape& straight) {
    const auto& box = straight.box;
    return {straight.fromRight ? box.maxX : box.minX, straight.fromTop ? box.maxY : box.minY,
            straight.fromRight ? box.minX : box.maxX, straight.fromTop ? box.minY : box.maxY};
  }
  // Of a fill: where its loops are.
  static std::pair<std::size_t, std::size_t> loopsOf(std::span<const double> strokes, const Shape& fill) {
    return {static_cast<std::size_t>(strokes[fill.first]), static_cast<std::size_t>(strokes[fill.first + 1])};
  }
};

// The handles of a batch's entities, in their order. They mostly follow each other closely, so each after the first is
// kept as its difference from the one before, zigzagged so that a step back is small too, in seven bits to a byte.
class Handles {
 public:
  class Iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using value_type = std::uint64_t;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(std::uint64_t handle, std::span<const std::uint8_t> steps, std::size_t index)
        : handle_(handle), next_(steps.data()), end_(steps.data() + steps.size()), index_(index) {}

    std::uint64_t operator*() const { return handle_; }
    // Most steps take one byte.
    Iterator& operator++() {
      ++index_;
      if (next_ == end_) return *this;
      if (*next_ < 0x80) return step(*next_++);
      return longStep();
    }
    Iterator operator++(int) { return std::exchange(*this, std::next(*this)); }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    Iterator& step(std::uint64_t zigzag) {
      handle_ += (zigzag >> 1) ^ (0 - (zigzag & 1));
      return *this;
    }
    Iterator& longStep();

    std::uint64_t handle_ = 0;
    const std::uint8_t* next_ = nullptr;  // the step to the handle after this one
    const std::uint8_t* end_ = nullptr;
    std::size_t index_ = 0;
  };

  void push_back(std::uint64_t handle);
  // Leaves the scratch list empty, with its room.
  static Handles exactCopyOf(Handles& scratch);

  std::size_t size() const { return size_; }
  std::uint64_t front() const { return first_; }
  // Whether `holds(handle, i)` holds for each, in turn until it does not. Quicker than going over them one by one.
  template <class Holds>
  bool all(const Holds& holds) const {
    if (size_ == 0) return true;
    std::uint64_t handle = first_;
    const std::uint8_t* next = steps_.data();
    for (std::size_t i = 0;; ++i) {
      if (!holds(handle, i)) return false;
      if (i + 1 == size_) return true;
      std::uint64_t zigzag = *next++;
      if (zigzag >= 0x80) {
        zigzag &= 0x7f;
        for (int shift = 7;; shift += 7) {
          const std::uint8_t byte = *next++;
          zigzag |= std::uint64_t{byte & 0x7fU} << shift;
          if (byte < 0x80) break;
        }
      }
      handle += (zigzag >> 1) ^ (0 - (zigzag & 1));
    }
  }
  Iterator begin() const { return {first_, steps_, 0}; }
  Iterator end() const { return {0, {}, size_}; }

 private:
  std::uint64_t first_ = 0, last_ = 0;
  std::size_t size_ = 0;
  std::vector<std::uint8_t> steps_;
};

// A line of text of a batch. The texts of a batch mostly share their size and direction, which are kept once for all
// of them, and each text's characters are kept among those of all texts of the batch.
struct TextRecord {
  // What one text height comes to along the baseline and upwards.
  struct Frame {
    Xy along, up;
  };

  Xy origin;
  double advance = 0;       // in text heights
  std::uint32_t start = 0;  // of its characters; they end where those of the next text start
  std::uint32_t frame = 0;  // in the batch's frames
};

struct Insertion {
  KdDbObjectId block;
  KdGeMatrix3d transform;
};

struct Batch {
  Batch() = default;
  Batch(KdDbEntityView entities, Styles& styles);
  // Records into `scratch` first, which keeps its room for the next batch, so that each list here is of its exact
  // size and made only once.
  Batch(KdDbEntityView entities, Styles& styles, Batch& scratch);

  Handles handles;  // of the entities, which are all of one database
  KdGeExtents box;
  std::vector<Shape> shapes;
  std::vector<double> strokes;
  std::vector<std::vector<KdGeVertex>> loops;
  std::vector<TextRecord> texts;
  std::vector<TextRecord::Frame> frames;
  std::string characters;  // of the texts
  std::vector<Insertion> insertions;

  TextLine lineOf(std::size_t text) const;
  std::string_view charactersOf(std::size_t text) const;
};

using IdSet = std::unordered_set<KdDbObjectId>;

class DisplayList {
 public:
  // Drops what was recorded of these entities, given in ascending order, and of references to these blocks.
  void forget(std::span<const KdDbObjectId> sortedEntities);
  void forgetReferencesTo(const IdSet& blocks);

  // Makes the list show these entities, recording on up to `threads` threads (0: one for each core). Entities are only
  // read there. False when it showed them already.
  bool update(KdDbEntityView entities, Styles& styles, unsigned threads);

  const std::vector<Batch>& batches() const { return batches_; }

 private:
  bool shows(KdDbEntityView entities) const;

  std::vector<Batch> batches_;
  bool hasGaps_ = false;
};

}  // namespace KdRender
