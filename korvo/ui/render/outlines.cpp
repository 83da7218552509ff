#include "korvo/ui/render/outlines.h"

#include <bit>
#include <cstring>
#include <initializer_list>

#include "korvo/geometry/flatten.h"

namespace KdRender {
namespace {

// All in pixels.
constexpr double kFlatness = 0.15;
constexpr double kShortestStep = 1;    // of a thin line; nearer vertices are passed over
constexpr double kThinnestBand = 1.3;  // anything narrower is a thin line
constexpr double kLeastPerDash = 1.5;  // a denser pattern is drawn unbroken

// These hold the work down where a stretched block or a vast width makes the visible part far larger than the picture.
constexpr double kFinestShare = 1e-6, kMostDashes = 20'000;

constexpr double kSharpestMitre = -0.9;  // the cosine of the turn

// PathVertices, with or without bulges, read as KdGeVertex.
template <bool kBulged>
class StoredVertices {
 public:
  explicit StoredVertices(std::span<const double> numbers)
      : numbers_(numbers.data()), size_(numbers.size() / kStride) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  KdGeVertex operator[](std::size_t i) const {
    const double* vertex = numbers_ + i * kStride;
    return {{vertex[0], vertex[1]}, kBulged ? vertex[kStride - 1] : 0};
  }
  KdGeVertex front() const { return (*this)[0]; }

 private:
  static constexpr std::size_t kStride = kBulged ? 3 : 2;
  const double* numbers_;
  std::size_t size_;
};

constexpr std::size_t kPackedBytes = 5;
constexpr std::uint64_t kMostPacked = std::uint64_t{1} << (8 * kPackedBytes);
static_assert(std::endian::native == std::endian::little);

// Of the doubles at or above `from`, which is positive, they are ordered just as their bits are.
std::optional<std::uint64_t> stepsAbove(double from, double value) {
  if (!(from > 0) || !std::isfinite(value) || value < from) return std::nullopt;
  const auto steps = std::bit_cast<std::uint64_t>(value) - std::bit_cast<std::uint64_t>(from);
  return steps < kMostPacked ? std::optional(steps) : std::nullopt;
}

class PackedVertices {
 public:
  PackedVertices(std::span<const double> numbers, const Xy& from)
      : bytes_(reinterpret_cast<const unsigned char*>(numbers.data())),
        size_(numbers.size() * sizeof(double) / (2 * kPackedBytes)),
        fromX_(std::bit_cast<std::uint64_t>(from.x)),
        fromY_(std::bit_cast<std::uint64_t>(from.y)) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  KdGeVertex operator[](std::size_t i) const { return {{unpack(fromX_, 2 * i), unpack(fromY_, 2 * i + 1)}, 0}; }
  KdGeVertex front() const { return (*this)[0]; }

 private:
  // The eight bytes that end with the coordinate's five: those before it are of the number before the packed ones.
  double unpack(std::uint64_t from, std::size_t coordinate) const {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes_ + (coordinate + 1) * kPackedBytes - sizeof word, sizeof word);
    return std::bit_cast<double>(from + (word >> (64 - 8 * kPackedBytes)));
  }

  const unsigned char* bytes_;
  std::size_t size_;
  std::uint64_t fromX_, fromY_;
};

// `Vertices` is a list of KdGeVertex, StoredVertices or PackedVertices. Its segments are those of kdgeForEachSegment.
template <class Vertices, class Piece>
void flattenPath(const Projection& projection, const KdGeExtents& visible, const Vertices& vertices, bool closed,
                 const Piece& piece) {
  const double tolerance = std::max(kFlatness / projection.scale, kFinestShare * (visible.width() + visible.height()));
  const auto segment = [&](const KdGeVertex& from, const KdGePoint3d& to) {
    if (from.bulge == 0)
      piece(from, to);
    else
      kdgeFlatten(from, to, visible, tolerance, piece);
  };
  for (std::size_t i = 1; i < vertices.size(); ++i) segment(vertices[i - 1], vertices[i].point);
  if (closed && !vertices.empty()) segment(vertices[vertices.size() - 1], vertices[0].point);
}

// A nib is moved to the start of each stroke, drawn along it, and lifted at its end.
class ThinNib {
 public:
  ThinNib(Raster& raster, const Projection& projection, const Pen& pen)
      : raster_(raster), projection_(projection), pen_(pen) {}

  static double dotLength() { return 0; }

  void moveTo(const KdGePoint3d& point) {
    drawn_ = reached_ = projection_(point);
    marked_ = false;
  }
  // Called for each vertex of every thin line, for each way of keeping vertices: it must not cost a call.
  [[gnu::always_inline]] void lineTo(const KdGePoint3d& point) {
    const auto next = projection_(point);
    // A corner before a long segment is kept, even when it is near the last one.
    if (isStep(reached_, next, 2 * kShortestStep)) draw();
    reached_ = next;
    if (isStep(drawn_, reached_, kShortestStep)) draw();
  }
  void lift() {
    if (marked_)
      draw();
    else
      raster_.point(reached_, pen_.color);
  }

 private:
  static bool isStep(Pixel a, Pixel b, double step) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) > step;
  }

  void draw() {
    if (drawn_.x == reached_.x && drawn_.y == reached_.y) return;
    raster_.line(drawn_, reached_, pen_.color);
    if (pen_.bold) {
      raster_.line({drawn_.x + 1, drawn_.y}, {reached_.x + 1, reached_.y}, pen_.color);
      raster_.line({drawn_.x, drawn_.y + 1}, {reached_.x, reached_.y + 1}, pen_.color);
    }
    drawn_ = reached_;
    marked_ = true;
  }

  Raster& raster_;
  const Projection& projection_;
  const Pen& pen_;
  Pixel drawn_, reached_;
  bool marked_ = false;
};

// Outlines a rectangle for each piece and a wedge for each corner, all turning the same way so that they fill as one.
class WideNib {
 public:
  WideNib(Raster& raster, const Projection& projection, const Pen& pen, const KdGeExtents& visible)
      : raster_(raster), projection_(projection), pen_(pen), visible_(visible) {}

  // A dot of a linetype is a thin bar across the line.
  double dotLength() const { return 1 / projection_.scale; }

  void moveTo(const KdGePoint3d& point) {
    start_ = reached_ = point.inPlan();
    firstDirection_.reset();
  }
  void lineTo(const KdGePoint3d& point) {
    const auto next = point.inPlan();
    const double length = reached_.distanceTo(next);
    if (!(length > KdGeContext::gTol.equalPoint)) return;
    const auto direction = (next - reached_) / length;
    if (firstDirection_)
      addCorner(direction);
    else
      firstDirection_ = direction;
    if (KdGeExtents::between(reached_, next).intersects(visible_)) {
      const auto side = direction.left() * (pen_.width / 2);
      addOutline({reached_ - side, next - side, next + side, reached_ + side});
    }
    reached_ = next;
    direction_ = direction;
  }
  void lift() {
    if (!firstDirection_)
      raster_.point(projection_(reached_), pen_.color);
    else if (reached_.isEqualTo(start_))
      addCorner(*firstDirection_);
  }

 private:
  void addCorner(const KdGeVector3d& onward) {
    if (!visible_.contains(reached_)) return;
    const bool turnsLeft = direction_.cross(onward).z > 0;
    const auto a = (turnsLeft ? direction_.right() : onward.left()) * (pen_.width / 2);
    const auto b = (turnsLeft ? onward.right() : direction_.left()) * (pen_.width / 2);
    const double cosine = direction_.dot(onward);
    const auto tip = cosine > kSharpestMitre ? (a + b) / (1 + cosine) : (a + b) / 2;
    addOutline({reached_, reached_ + a, reached_ + tip, reached_ + b});
  }

  void addOutline(std::initializer_list<KdGePoint3d> corners) {
    auto from = projection_(*std::rbegin(corners));
    for (const auto& corner : corners) {
      const auto to = projection_(corner);
      raster_.addEdge(std::exchange(from, to), to);
    }
  }

  Raster& raster_;
  const Projection& projection_;
  const Pen& pen_;
  const KdGeExtents& visible_;
  KdGePoint3d start_, reached_;
  std::optional<KdGeVector3d> firstDirection_;
  KdGeVector3d direction_;
};

// Of the arc that a piece stands for: chord * (a / sin a), where a = 2 atan(bulge) is half the swept angle.
double lengthOf(const KdGeVertex& from, const KdGePoint3d& to) {
  const double chord = from.point.inPlan().distanceTo(to.inPlan()), b = from.bulge;
  return b == 0 ? chord : chord * (1 + b * b) * std::atan(b) / b;
}

// Lifts and lowers a nib by a linetype. What is out of sight only moves the pattern on, so dashes keep their place
// while the view pans.
template <class Nib>
class Dasher {
 public:
  Dasher(Nib& nib, const Pen& pen, double period, const KdGeExtents& visible)
      : nib_(nib), pen_(pen), period_(period), visible_(visible) {
    enter(0);
  }

  void addPiece(const KdGeVertex& from, const KdGePoint3d& to) {
    const double length = lengthOf(from, to);
    if (!(length > 0) || !std::isfinite(length)) return;
    const auto inside = clipStraight(from.point, to, visible_);
    if (!inside) return skip(length);
    const auto way = to - from.point;
    skip(length * inside->start);
    draw(from.point + way * inside->start, way / length, length * (inside->end - inside->start));
    skip(length * (1 - inside->end));
  }

  void lift() {
    if (std::exchange(down_, false)) nib_.lift();
  }

 private:
  void enter(std::size_t element) {
    element_ = element % pen_.dashes.size();
    left_ = std::abs(pen_.dashes[element_] * pen_.dashScale);
  }

  void skip(double length) {
    if (length <= 0) return;
    lift();
    for (length = std::fmod(length, period_); length > left_; enter(element_ + 1)) length -= left_;
    left_ -= length;
  }

  void draw(const KdGePoint3d& start, const KdGeVector3d& direction, double length) {
    // An arc too small or too far to be flattened can be much longer than the piece that stands for it.
    if (length > period_ * kMostDashes) return skip(length);
    for (double done = 0;; enter(element_ + 1)) {
      const double step = std::min(left_, length - done);
      if (pen_.dashes[element_] >= 0) {
        if (!std::exchange(down_, true)) nib_.moveTo(start + direction * done);
        nib_.lineTo(start + direction * (done + (pen_.dashes[element_] == 0 ? nib_.dotLength() : step)));
      }
      done += step;
      left_ -= step;
      if (left_ > 0) return;
      lift();
    }
  }

  Nib& nib_;
  const Pen& pen_;
  const double period_;
  const KdGeExtents& visible_;
  std::size_t element_ = 0;
  double left_ = 0;  // of that element
  bool down_ = false;
};

// None when the line is to be drawn unbroken.
std::optional<double> dashPeriod(const Pen& pen, const Projection& projection, const KdGeExtents& visible) {
  if (pen.dashes.empty()) return std::nullopt;
  double period = 0;
  for (const double dash : pen.dashes) period += std::abs(dash * pen.dashScale);
  const double mean = period / static_cast<double>(pen.dashes.size());
  const bool legible =
      mean * projection.scale >= kLeastPerDash && mean * kMostDashes >= visible.width() + visible.height();
  return legible && std::isfinite(period) ? std::optional(period) : std::nullopt;
}

template <class Nib, class Vertices>
void trace(Nib nib, const Projection& projection, const KdGeExtents& visible, const Vertices& vertices, bool closed,
           const Pen& pen) {
  if (const auto period = dashPeriod(pen, projection, visible)) {
    Dasher dasher(nib, pen, *period, visible);
    flattenPath(projection, visible, vertices, closed, [&](auto& from, auto& to) { dasher.addPiece(from, to); });
    dasher.lift();
  } else {
    nib.moveTo(vertices.front().point);
    flattenPath(projection, visible, vertices, closed, [&](auto&, auto& to) { nib.lineTo(to); });
    nib.lift();
  }
}

template <class Vertices>
void stroke(Raster& raster, const Projection& projection, const Vertices& vertices, bool closed, const Pen& pen) {
  if (vertices.empty()) return;
  if (pen.width * projection.scale < kThinnestBand)
    return trace(ThinNib(raster, projection, pen), projection, projection.visible, vertices, closed, pen);

  constexpr double kLongestMitre = 2.3;  // in widths, at the sharpest corner that gets one
  const auto visible = projection.visible.grownBy(pen.width * kLongestMitre);
  trace(WideNib(raster, projection, pen, visible), projection, visible, vertices, closed, pen);
  raster.fill(FillRule::NonZero, pen.color);
}

}  // namespace

void PathVertices::append(std::vector<double>& numbers, std::span<const KdGeVertex> vertices, bool bulged) {
  for (const auto& [point, bulge] : vertices) {
    numbers.insert(numbers.end(), {point.x, point.y});
    if (bulged) numbers.push_back(bulge);
  }
}

std::size_t PathVertices::numbersFor(std::size_t count) {
  return (count * 2 * kPackedBytes + sizeof(double) - 1) / sizeof(double);
}

bool PathVertices::appendPacked(std::vector<double>& numbers, std::span<const KdGeVertex> vertices, const Xy& from) {
  const auto start = numbers.size();
  numbers.resize(start + numbersFor(vertices.size()));
  auto* bytes = reinterpret_cast<unsigned char*>(numbers.data() + start);
  for (const auto& [point, bulge] : vertices) {
    const auto x = stepsAbove(from.x, point.x), y = stepsAbove(from.y, point.y);
    if (bulge != 0 || !x || !y) {
      numbers.resize(start);
      return false;
    }
    std::memcpy(bytes, &*x, kPackedBytes);
    std::memcpy(bytes + kPackedBytes, &*y, kPackedBytes);
    bytes += 2 * kPackedBytes;
  }
  return true;
}

void strokePath(Raster& raster, const Projection& projection, const PathVertices& vertices, bool closed,
                const Pen& pen) {
  if (vertices.packedFrom)
    stroke(raster, projection, PackedVertices(vertices.numbers, *vertices.packedFrom), closed, pen);
  else if (vertices.bulged)
    stroke(raster, projection, StoredVertices<true>(vertices.numbers), closed, pen);
  else
    stroke(raster, projection, StoredVertices<false>(vertices.numbers), closed, pen);
}

void fillLoops(Raster& raster, const Projection& projection, std::span<const std::vector<KdGeVertex>> loops,
               Rgb color) {
  for (const auto& loop : loops)
    flattenPath(projection, projection.visible, loop, true,
                [&](auto& from, auto& to) { raster.addEdge(projection(from.point), projection(to)); });
  raster.fill(FillRule::EvenOdd, color);
}

}  // namespace KdRender
