#include "korvo/editor/picking.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_map>

#include "korvo/database/curves.h"
#include "korvo/editor/input.h"
#include "korvo/editor/shown_pieces.h"

namespace {

// Intersections are sought among this many segments, those nearest to the cursor.
constexpr std::size_t kMaxSnapPieces = 48;

// The smaller wins: the distance that counts, the kind, the true distance.
using Rank = std::tuple<double, KdEdPiece::Kind, double>;

// A text or a hatch is at no distance wherever it covers the cursor, so it counts as half the reach away. Otherwise a
// line across it could never be picked.
Rank rankOf(const KdEdPiece& piece, const KdGePoint3d& point, double reach) {
  const double distance = std::max(0.0, piece.closestPointTo(point).distanceTo(point) - piece.halfWidth);
  return {piece.kind == KdEdPiece::Kind::Curve ? distance : std::max(distance, reach / 2), piece.kind, distance};
}

// A circle that fits into the pick box marks a point. It comes first, or the lines that meet there would always win.
bool isMarkerIn(const KdGeExtents& box, const KdDbEntity& entity) {
  const auto* circle = dynamic_cast<const KdDbCircle*>(&entity);
  return circle && 2 * circle->radius < box.width() && box.contains(circle->center.inPlan());
}

bool holds(const KdGeExtents& window, const KdGeExtents& box) {
  return window.contains(box.minPoint()) && window.contains(box.maxPoint());
}

// The extents of a turned block reference are wider than what it shows.
bool liesInside(const KdDbEntity& entity, const KdGeExtents& window) {
  const auto extents = entity.extents();
  if (holds(window, extents)) return true;
  if (!dynamic_cast<const KdDbBlockReference*>(&entity)) return false;
  return !KdEdPieceSearch(*entity.database(), extents.grownBy(KdGeContext::gTol.equalPoint))
              .any(entity, [&](const KdEdPiece& piece) {
                const KdGeVertex vertices[] = {piece.from, {piece.to}};
                return !holds(window, kdgeExtentsOf(vertices, false));
              });
}

KdDbObjectIdArray selectCrossing(const KdDbBlockTableRecord& block, const KdGeExtents& window, bool onlyInside) {
  KdDbObjectIdArray ids;
  KdEdPieceSearch search(*block.database(), window);
  const KdEdPieceSearch::Test touches = [&](const KdEdPiece& piece) { return piece.touches(window); };
  for (const auto* entity : block.entitiesIn(window))
    if (search.any(*entity, touches) && (!onlyInside || liesInside(*entity, window))) ids.push_back(entity->objectId());
  return ids;
}

// The nearest of the points offered to it, if any lies within reach; of equally near ones the first.
class SnapChoice {
 public:
  SnapChoice(const KdGePoint3d& cursor, double reach) : cursor_(cursor), box_(KdGeExtents::around(cursor, reach)) {}

  void offer(const KdGePoint3d& point, int mode) {
    if (!box_.contains(point)) return;
    if (!best || point.distanceTo(cursor_) < best->point.distanceTo(cursor_) - KdGeContext::gTol.equalPoint)
      best = {point, mode};
  }

  std::optional<KdEdSnapPoint> best;

 private:
  KdGePoint3d cursor_;
  KdGeExtents box_;
};

struct NearPiece {
  KdEdPiece piece;
  KdGePoint3d closest;
  double distance;
};
using NearPieces = std::vector<const NearPiece*>;

// The curve pieces in the pick box, the nearest first, or only those that lie nearer than a smaller reach. A snap
// depends on the pieces nearest to the cursor alone, which in a dense drawing lie much nearer than the reach, so it
// looks at the entities near the cursor first. An entity is taken apart once, always in the whole pick box, so that a
// piece comes out the same whichever reach asks for it, and in the same order: of pieces equally near, the one that
// comes first in drawing order.
class PieceSearch {
 public:
  PieceSearch(const KdDbBlockTableRecord& block, const KdGePoint3d& cursor, double reach,
              const std::unordered_set<KdDbObjectId>& leftOut)
      : block_(block),
        cursor_(cursor),
        reach_(reach),
        box_(KdGeExtents::around(cursor, reach)),
        search_(*block.database(), box_),
        leftOut_(leftOut) {}

  // A piece nearer than `within` has its nearest point inside the box of that reach, and so has its entity.
  NearPieces nearerThan(double within) {
    const bool all = within >= reach_;
    const auto entities = block_.entitiesIn(all ? box_ : KdGeExtents::around(cursor_, within));
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const auto* entity : entities)
      if (!leftOut_.contains(entity->objectId())) ranges.push_back(piecesOf(*entity));

    NearPieces near;
    for (const auto& [first, count] : ranges)
      for (std::size_t i = first; i < first + count; ++i)
        if (all ? box_.contains(pieces_[i].closest) : pieces_[i].distance < within) near.push_back(&pieces_[i]);
    std::ranges::stable_sort(near, {}, &NearPiece::distance);
    return near;
  }

 private:
  std::pair<std::size_t, std::size_t> piecesOf(const KdDbEntity& entity) {
    const auto [taken, isNew] = taken_.try_emplace(&entity);
    if (!isNew) return taken->second;
    const std::size_t first = pieces_.size();
    search_.any(entity, [&](const KdEdPiece& piece) {
      if (piece.kind != KdEdPiece::Kind::Curve) return false;
      const auto closest = piece.closestPointTo(cursor_);
      pieces_.push_back({piece, closest, closest.distanceTo(cursor_)});
      return false;
    });
    return taken->second = {first, pieces_.size() - first};
  }

  const KdDbBlockTableRecord& block_;
  KdGePoint3d cursor_;
  double reach_;
  KdGeExtents box_;
  KdEdPieceSearch search_;
  const std::unordered_set<KdDbObjectId>& leftOut_;
  std::deque<NearPiece> pieces_;
  std::unordered_map<const KdDbEntity*, std::pair<std::size_t, std::size_t>> taken_;
};

// Where one segment of a path merely leads on to the next, nothing intersects.
bool isJoint(const KdEdPiece& a, const KdEdPiece& b, const KdGePoint3d& point) {
  const auto endsThere = [&](const KdEdPiece& p) { return point.isEqualTo(p.from.point) || point.isEqualTo(p.to); };
  return a.path == b.path && endsThere(a) && endsThere(b);
}

void offerIntersections(const NearPieces& pieces, SnapChoice& choice) {
  std::vector<KdGeCurve> curves;
  for (const auto* near : std::span(pieces).first(std::min(pieces.size(), kMaxSnapPieces)))
    curves.push_back(near->piece.curve());
  for (std::size_t i = 0; i < curves.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      for (const auto& point : curves[i].intersectWith(curves[j]))
        if (!isJoint(pieces[i]->piece, pieces[j]->piece, point)) choice.offer(point, KdSnap::Intersection);
}

void offerEnds(const NearPieces& pieces, SnapChoice& choice) {
  for (const auto* near : pieces) {
    if (!near->piece.hasEnds) continue;
    choice.offer(near->piece.from.point, KdSnap::End);
    choice.offer(near->piece.to, KdSnap::End);
  }
}

// The snap among the pieces nearer than `within`, or none when farther pieces could still change it. Pieces nearer
// than that come first among all, in the same order, so that what they give stands when: every piece that the
// intersections look at is among them, an end among them lies nearer than any farther piece, and a nearest point is
// there when one is needed.
std::optional<std::optional<KdEdSnapPoint>> snapAmong(const NearPieces& pieces, const KdGePoint3d& cursor, double reach,
                                                      int osmode, std::optional<double> within) {
  if (within && (osmode & KdSnap::Intersection) && pieces.size() < kMaxSnapPieces) return std::nullopt;
  SnapChoice choice(cursor, reach);
  if (osmode & KdSnap::End) {
    offerEnds(pieces, choice);
    if (within && !(choice.best && choice.best->point.distanceTo(cursor) <= *within)) return std::nullopt;
  }
  if (osmode & KdSnap::Intersection) offerIntersections(pieces, choice);
  if (!choice.best && (osmode & KdSnap::Nearest)) {
    if (within && pieces.empty()) return std::nullopt;
    if (!pieces.empty()) choice.offer(pieces[0]->closest, KdSnap::Nearest);
  }
  return std::optional<std::optional<KdEdSnapPoint>>(choice.best);
}

}  // namespace

KdDbObjectIdArray kdedEntitiesAt(const KdDbBlockTableRecord& block, const KdGePoint3d& point, double reach) {
  const auto box = KdGeExtents::around(point, reach);
  KdEdPieceSearch search(*block.database(), box);
  std::vector<std::pair<Rank, KdDbObjectId>> hits;
  for (const auto* entity : block.entitiesIn(box)) {
    std::optional<Rank> best;
    search.any(*entity, [&](const KdEdPiece& piece) {
      if (!piece.touches(box)) return false;
      const auto rank = rankOf(piece, point.inPlan(), reach);
      best = std::min(best.value_or(rank), rank);
      return false;
    });
    if (best && isMarkerIn(box, *entity)) std::get<0>(*best) -= box.width();
    if (best) hits.emplace_back(*best, entity->objectId());
  }
  std::ranges::reverse(hits);
  std::ranges::stable_sort(hits, {}, &std::pair<Rank, KdDbObjectId>::first);

  KdDbObjectIdArray ids;
  for (const auto& hit : hits) ids.push_back(hit.second);
  return ids;
}

KdDbObjectIdArray kdedEntitiesInside(const KdDbBlockTableRecord& block, const KdGeExtents& window) {
  return selectCrossing(block, window, true);
}

KdDbObjectIdArray kdedEntitiesCrossing(const KdDbBlockTableRecord& block, const KdGeExtents& window) {
  return selectCrossing(block, window, false);
}

std::optional<KdEdSnapPoint> kdedSnap(const KdDbBlockTableRecord& block, const KdGePoint3d& cursor, double reach,
                                      int osmode, const std::unordered_set<KdDbObjectId>& leftOut) {
  if (!(osmode & (KdSnap::End | KdSnap::Intersection | KdSnap::Nearest))) return std::nullopt;
  PieceSearch search(block, cursor.inPlan(), reach, leftOut);
  for (double within = reach / 64; within < reach; within *= 4)
    if (const auto snap = snapAmong(search.nearerThan(within), cursor.inPlan(), reach, osmode, within)) return *snap;
  return *snapAmong(search.nearerThan(reach), cursor.inPlan(), reach, osmode, std::nullopt);
}
