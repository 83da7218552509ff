/*
 * Takes entities apart into the segments and dots that they show near a box, and hands each to a
 * test until one is accepted. any() sets the test and calls part(), which lets the entity draw
 * itself into this object; the drawing calls end in offer(), while block() goes down into a
 * reference and calls part() for its entities. `frame_` holds the box in the coordinates of the
 * block being drawn, and offer() converts back to the drawing's plan. Once `found_` is set,
 * nothing more is offered.
 */
#include "korvo/editor/shown_pieces.h"

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"
#include "korvo/database/database.h"
#include "korvo/geometry/flatten.h"

namespace {

// Patience is counted in entities and segments inside blocks. However little is left, each entity gets enough for an
// ordinary symbol.
constexpr long kPatience = 1'000'000, kLeastPatience = 2'000, kPatiencePerBlock = 20;

constexpr double kFlatness = 1e-3;  // of the box's size

// The axes must be square and equally long: x (2,0) with y (0,2) passes, with y (0,3) it fails.
// Under mirroring, y lies on the other side of x.
bool keepsCircles(const KdGeMatrix3d& m) {
  const auto turned = m.mirrors() ? m.xAxis.right() : m.xAxis.left();
  return (turned - m.yAxis).length() <= KdGeContext::gTol.equalVector * m.xAxis.length();
}

// By the even-odd rule.
bool covers(std::span<const std::vector<KdGeVertex>> loops, const KdGePoint3d& point) {
  bool inside = false;
  const auto cross = [&](const KdGeVertex& from, const KdGePoint3d& to) {
    const auto a = from.point - point, b = to - point;
    // Counts the edges that cross the ray from the point towards greater x. From a = (1,-1) to b =
    // (1,1) the cross product is 2 and the edge counts; at x = -1 it is -2 and does not.
    if ((a.y > 0) != (b.y > 0) && (a.cross(b).z > 0) == (b.y > 0)) inside = !inside;
  };
  for (const auto& loop : loops)
    kdgeForEachSegment(loop, true, [&](const KdGeVertex& from, const KdGePoint3d& to) {
      kdgeFlatten(from, to, KdGeExtents::around(point, 0), KdGeContext::gTol.equalPoint, cross);
    });
  return inside;
}

}  // namespace

KdGePoint3d KdEdPiece::closestPointTo(const KdGePoint3d& point) const {
  return curve().closestPointTo(point).value_or(to);
}

bool KdEdPiece::touches(const KdGeExtents& box) const {
  const auto reach = box.grownBy(halfWidth);
  return reach.contains(to) || curve().touches(reach);
}

KdEdPieceSearch::KdEdPieceSearch(const KdDbDatabase& database, const KdGeExtents& box)
    : database_(database), box_(box), frame_{.box = box, .center = box.center()}, patience_(kPatience) {}

bool KdEdPieceSearch::any(const KdDbEntity& entity, const Test& test) {
  test_ = &test;
  found_ = false;
  patience_ = std::max(patience_, kLeastPatience);
  part(entity);
  return found_;
}

// Inside a block, layer "0" stands for the layer of the reference, which is known to be shown.
bool KdEdPieceSearch::isShown(const KdDbEntity& entity) const {
  if (!entity.visible) return false;
  if (frame_.depth > 0 && entity.layer == kDefaultLayer) return true;
  const auto* layer = database_.layers().find(entity.layer);
  return !layer || layer->isShown();
}

void KdEdPieceSearch::part(const KdDbEntity& entity) {
  if (found_ || !isShown(entity)) return;
  const auto kind = dynamic_cast<const KdDbHatch*>(&entity) ? KdEdPiece::Kind::Hatch : KdEdPiece::Kind::Curve;
  // A block's entities are drawn in the midst of its reference, so the outer kind is put back for
  // whatever is drawn after them.
  const auto outerKind = std::exchange(kind_, kind);
  inCircle_ = dynamic_cast<const KdDbCircle*>(&entity) != nullptr;
  entity.draw(*this);
  kind_ = outerKind;
  inCircle_ = false;
}

void KdEdPieceSearch::offer(const KdGeVertex& from, const KdGePoint3d& to, double halfWidth, bool hasEnds) {
  if (found_) return;
  const auto& transform = frame_.transform;
  // The sign of a bulge tells to which side the arc bends, and mirroring swaps the sides.
  found_ = (*test_)({.from = {(transform * from.point).inPlan(), transform.mirrors() ? -from.bulge : from.bulge},
                     .to = (transform * to).inPlan(),
                     .kind = kind_,
                     .halfWidth = halfWidth * frame_.scale,
                     .hasEnds = hasEnds,
                     .path = paths_});
}

void KdEdPieceSearch::path(std::span<const KdGeVertex> vertices, bool closed, double width) {
  ++paths_;
  if (frame_.depth > 0) patience_ -= std::ssize(vertices);
  const double halfWidth = std::abs(width) / 2;
  const auto near = frame_.box.grownBy(halfWidth);
  const auto offerChord = [&](const KdGeVertex& from, const KdGePoint3d& to) {
    if (KdGeExtents::between(from.point, to).intersects(near)) offer({from.point}, to, halfWidth, false);
  };
  kdgeForEachSegment(vertices, closed, [&](const KdGeVertex& from, const KdGePoint3d& to) {
    if (!kdgeRoughExtents(from, to).intersects(near)) return;
    // Straight segments, and arcs that remain arcs, are offered whole. An unevenly scaled arc is
    // offered as chords, without ends, since their joints are not ends of the arc.
    if (from.bulge == 0 || frame_.keepsCircles) return offer(from, to, halfWidth, !inCircle_);
    // A box of 10 by 10 gives a tolerance of 0.02; for a box of no size equalPoint takes over.
    const double tolerance = kFlatness * (near.width() + near.height());
    kdgeFlatten(from, to, near, std::max(tolerance, KdGeContext::gTol.equalPoint), offerChord);
  });
}

void KdEdPieceSearch::fill(std::span<const std::vector<KdGeVertex>> loops) {
  // A box wholly within the filled area meets no outline, so the dot at its center stands for the
  // area.
  if (covers(loops, frame_.center)) dot(frame_.center);
  for (const auto& loop : loops) path(loop, true, 0);
}

void KdEdPieceSearch::text(const KdDbTextRun& run) {
  // The advance is relative to the height: 3 at height 2 and width factor 0.5 makes a box 3 long
  // and 2 high.
  const auto along = KdGeVector3d::polar(run.rotation, run.advance * run.height * run.widthFactor);
  const auto up = KdGeVector3d::polar(run.rotation, run.height).left();
  const std::vector<KdGeVertex> box{{run.origin}, {run.origin + along}, {run.origin + along + up}, {run.origin + up}};
  const auto outerKind = std::exchange(kind_, KdEdPiece::Kind::Text);
  fill({&box, 1});
  kind_ = outerKind;
}

void KdEdPieceSearch::dot(const KdGePoint3d& position) {
  ++paths_;
  if (frame_.box.contains(position)) offer({position}, position, 0, true);
}

void KdEdPieceSearch::block(KdDbObjectId block, const KdGeMatrix3d& transform) {
  // The limit on depth also ends the descent into a block that contains itself.
  if (frame_.depth >= kMaxShownNesting || patience_ <= 0) return;
  const KdDbPtr<const KdDbBlockTableRecord> record{block};
  const auto toOwner = (frame_.transform * transform).inPlan();
  const auto toBlock = toOwner.inverse();
  if (!record || !toBlock) return;

  patience_ -= kPatiencePerBlock;
  // `box_` itself is converted, since `toOwner` already includes the outer transforms. For a block
  // placed at (10,0) at scale 2, the box from (10,10) to (12,12) becomes (0,5) to (1,6).
  const Frame outer = std::exchange(frame_, {.transform = toOwner,
                                             .box = *toBlock * box_,
                                             .center = *toBlock * box_.center(),
                                             .scale = std::min(toOwner.xAxis.length(), toOwner.yAxis.length()),
                                             .keepsCircles = keepsCircles(toOwner),
                                             .depth = frame_.depth + 1});
  for (const auto* entity : record->entitiesIn(frame_.box)) {
    // This must not return, or the outer frame would not be put back.
    if (found_ || --patience_ <= 0) break;
    part(*entity);
  }
  frame_ = outer;
}
