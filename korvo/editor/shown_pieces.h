// Takes what an entity shows near a box apart into single segments, for picking and snapping to look at.
#pragma once

#include <functional>

#include "korvo/database/entity.h"

struct KdEdPiece {
  enum class Kind { Curve, Text, Hatch };  // in the order in which a pick prefers them

  KdGeVertex from;  // in plan, in the coordinates of the entity's owner
  KdGePoint3d to;   // the same as `from` for a dot
  Kind kind = Kind::Curve;
  double halfWidth = 0;
  bool hasEnds = true;  // false for the parts of a circle or an ellipse
  int path = 0;         // pieces of one path of an entity share it

  KdGeCurve curve() const { return KdGeCurve::polyline({from, {to}}); }
  KdGePoint3d closestPointTo(const KdGePoint3d& point) const;
  bool touches(const KdGeExtents& box) const;
};

// One search near a box. Blocks can nest so as to show more than could ever be looked at, so a search has only so much
// patience with them.
class KdEdPieceSearch final : private KdDbGraphicsSink {
 public:
  using Test = std::function<bool(const KdEdPiece&)>;

  KdEdPieceSearch(const KdDbDatabase& database, const KdGeExtents& box);

  // Offers each piece that may touch the box, until one passes. A text or a solid area is its outline, and a dot at
  // the centre of the box when it covers that.
  bool any(const KdDbEntity& entity, const Test& test);

 private:
  struct Frame {
    KdGeMatrix3d transform;
    KdGeExtents box;  // in the coordinates of the block
    KdGePoint3d center;
    double scale = 1;
    bool keepsCircles = true;
    int depth = 0;
  };

  void path(std::span<const KdGeVertex> vertices, bool closed, double width) override;
  void fill(std::span<const std::vector<KdGeVertex>> loops) override;
  void text(const KdDbTextRun& run) override;
  void dot(const KdGePoint3d& position) override;
  void block(KdDbObjectId block, const KdGeMatrix3d& transform) override;
  void part(const KdDbEntity& entity) override;

  bool isShown(const KdDbEntity& entity) const;
  void offer(const KdGeVertex& from, const KdGePoint3d& to, double halfWidth, bool hasEnds);

  const KdDbDatabase& database_;
  const KdGeExtents box_;
  Frame frame_;
  const Test* test_ = nullptr;
  KdEdPiece::Kind kind_ = KdEdPiece::Kind::Curve;
  bool inCircle_ = false, found_ = false;
  int paths_ = 0;
  long patience_;
};
