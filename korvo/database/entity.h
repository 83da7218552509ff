// What can be seen in a drawing. An entity is plain data: build it, fill its members, append it to a block.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "korvo/database/object.h"
#include "korvo/database/tables.h"
#include "korvo/geometry/curve.h"
#include "korvo/geometry/matrix.h"

class KdDbEntity;

// One line of text, laid out. Its glyphs follow each other along the baseline by kddbGlyphAdvance.
struct KdDbTextRun {
  std::string text;    // control codes resolved
  KdGePoint3d origin;  // the left end of the baseline
  double height = 1, widthFactor = 1, rotation = 0;
  double advance = 0;  // kddbTextAdvance(text), in text heights: laid out once for all who listen to the run
};

// Blocks nested deeper than this are neither painted nor picked.
inline constexpr int kMaxShownNesting = 32;

// An entity describes its looks in these few terms; painting, picking and snapping all listen to them.
class KdDbGraphicsSink {
 public:
  virtual ~KdDbGraphicsSink() = default;

  virtual void path(std::span<const KdGeVertex> vertices, bool closed, double width) = 0;
  // Filled by the even-odd rule.
  virtual void fill(std::span<const std::vector<KdGeVertex>> loops) = 0;
  virtual void text(const KdDbTextRun& run) = 0;
  virtual void dot(const KdGePoint3d& position) = 0;
  // The entities of a block. Blocks never contain themselves.
  virtual void block(KdDbObjectId block, const KdGeMatrix3d& transform) = 0;
  // A piece with a layer and a colour of its own, such as an attribute.
  virtual void part(const KdDbEntity& entity) = 0;
};

class KdDbEntity : public KdDbObject {
 public:
  KdDbName layer;     // left empty, it becomes the current layer when the entity is appended
  KdDbName linetype;  // empty: by layer
  double linetypeScale = 1;
  int color = KdColor::ByLayer;
  bool visible = true;

  // Takes over the five members above.
  void setPropertiesFrom(const KdDbEntity& other);

  // A copy that is in no database.
  virtual std::unique_ptr<KdDbEntity> clone() const = 0;
  // For translation, rotation, mirroring and uniform scaling.
  virtual void transformBy(const KdGeMatrix3d& transform) = 0;
  virtual void draw(KdDbGraphicsSink& sink) const = 0;
  // The box around what draw() describes; empty when that is nothing.
  virtual KdGeExtents extents() const;
  void visitFields(KdDbFieldVisitor& visit) override;
};

class KdDbCurve : public KdDbEntity {
 public:
  // Answers every query on the curve's shape in plan.
  virtual KdGeCurve geometry() const = 0;
  // The pieces of KdGeCurve::splitAt, with this entity's properties and of its kind; a circle's are arcs.
  std::vector<std::unique_ptr<KdDbCurve>> splitAt(std::span<const KdGePoint3d> points) const;

 private:
  // An entity in the shape of a part of this one.
  virtual std::unique_ptr<KdDbCurve> piece(const KdGeCurve& part) const = 0;
};

// Gives an entity class its clone().
template <class Self, class Base>
class KdDbCloneable : public Base {
 public:
  std::unique_ptr<KdDbEntity> clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

// An entity of a kind that the host does not know. It is not shown, and is saved back from its file data.
class KdDbProxyEntity final : public KdDbCloneable<KdDbProxyEntity, KdDbEntity> {
 public:
  void transformBy(const KdGeMatrix3d& transform) override { moved = transform * moved; }
  void draw(KdDbGraphicsSink&) const override {}
  void visitFields(KdDbFieldVisitor& visit) override;

  KdGeMatrix3d moved;  // from where its file data has it
  KdDbObjectId block;  // one that its file data names, such as the picture of a dimension; it is copied along
};

// The new entity takes the place and the id of an old one, which must not be open. False when there is no such entity.
bool kddbHandOver(KdDbObjectId id, std::unique_ptr<KdDbEntity> replacement);

// Entities read where they lie, one pointer every `stride` bytes, so that a reader of a whole block takes no copy of
// its list. The pointers are good until the block next changes.
class KdDbEntityView {
 public:
  class Iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;  // its entities are given as values
    using value_type = const KdDbEntity*;
    using difference_type = std::ptrdiff_t;
    using reference = const KdDbEntity*;

    Iterator() = default;
    Iterator(const std::byte* at, std::ptrdiff_t stride) : at_(at), stride_(stride) {}
    const KdDbEntity* operator*() const { return *reinterpret_cast<const KdDbEntity* const*>(at_); }
    const KdDbEntity* operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    Iterator& operator+=(difference_type n) {
      at_ += n * stride_;
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return (a.at_ - b.at_) / a.stride_; }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    auto operator<=>(const Iterator& other) const { return at_ <=> other.at_; }

   private:
    const std::byte* at_ = nullptr;
    std::ptrdiff_t stride_ = sizeof(const KdDbEntity*);
  };

  KdDbEntityView() = default;
  KdDbEntityView(std::span<const KdDbEntity* const> entities)
      : first_(reinterpret_cast<const std::byte*>(entities.data())), size_(entities.size()) {}
  KdDbEntityView(const std::vector<const KdDbEntity*>& entities) : KdDbEntityView(std::span(entities)) {}
  // `first` is where the pointer to the first entity lies.
  KdDbEntityView(const void* first, std::size_t size, std::size_t stride)
      : first_(static_cast<const std::byte*>(first)), size_(size), stride_(static_cast<std::ptrdiff_t>(stride)) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const KdDbEntity* operator[](std::size_t i) const { return begin()[static_cast<std::ptrdiff_t>(i)]; }
  Iterator begin() const { return {first_, stride_}; }
  Iterator end() const { return begin() + static_cast<std::ptrdiff_t>(size_); }
  KdDbEntityView first(std::size_t count) const { return {first_, count, static_cast<std::size_t>(stride_)}; }
  KdDbEntityView subspan(std::size_t offset) const {
    return {first_ + static_cast<std::ptrdiff_t>(offset) * stride_, size_ - offset, static_cast<std::size_t>(stride_)};
  }

 private:
  const std::byte* first_ = nullptr;
  std::size_t size_ = 0;
  std::ptrdiff_t stride_ = sizeof(const KdDbEntity*);
};
