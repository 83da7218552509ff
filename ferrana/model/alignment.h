// The line as it was designed: straights, clothoids and arcs. The centre line follows a transition only by chords a
// metre long, whose directions miss the clothoid's by up to a twentieth of a degree; whatever is set out square to the
// line, or measured square to it, takes the directions from here.
#pragma once

#include <optional>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "ferrana/model/plane_line.h"
#include "korvo/geometry/curve.h"

// A place on the line and the unit tangent there.
struct AlignmentFrame {
  KdGePoint3d point;
  KdGeVector3d tangent;

  KdGePoint3d Beside(double offset, Side side) const { return point + SideNormal(tangent, side) * offset; }
};

// Where the perpendicular from a point meets the line, or the tangent at its nearer end beyond it.
struct AlignmentFoot {
  double distance;  // along the centre line; below 0 or above its length beyond an end
  AlignmentFrame frame;
  double offset;  // of the point from the foot, never negative
  Side side;      // Left for a point on the line
};

class Alignment {
 public:
  // A point this close to the line lies on it; its chainage is that of its foot.
  static constexpr double kOnLine = 0.001;

  // A plain polyline, which has no transitions.
  explicit Alignment(KdGeCurve centreLine);
  // The centre line of `line` with its transitions.
  explicit Alignment(const CPlaneLine& line);

  const KdGeCurve& CentreLine() const { return centreLine_; }

  // None beyond the ends.
  std::optional<AlignmentFrame> FrameAt(double distance) const;
  // None for a line without length.
  std::optional<AlignmentFoot> FootOf(const KdGePoint3d& point) const;
  // The distance of the foot of a point within kOnLine of the line; none for any other point.
  std::optional<double> DistanceAt(const KdGePoint3d& point) const;
  // For such a point, the point of the centre line at that distance, which every query of the centre line accepts.
  std::optional<KdGePoint3d> PlaceOnLine(const KdGePoint3d& point) const;

 private:
  // A clothoid that leaves its straight at `start` along `along`, turning towards `turn`, and reaches the radius r
  // after the length l. The centre line runs it from `from` to `to`, backwards for the exit transition of a curve.
  struct Spiral {
    double from, to;
    KdGePoint3d start;
    KdGeVector3d along;
    Side turn;
    double r, l;
    bool backwards;

    AlignmentFrame FrameAt(double distance) const;
  };

  // A point with a radius between its neighbours.
  struct CurveSite {
    KdGePoint3d previous, point, next;
    double radius, l1, l2;

    // Whether a point of the centre line may lie on its curve, which runs inside the triangle of the three points.
    bool MayHold(const KdGePoint3d& onLine) const;
  };

  // What is found of a site, on first use and for one curve at a time, since many lines are made for a single lookup:
  // first where its curve runs, then where its transitions lie along the centre line.
  struct SiteShape {
    KdGeExtents box;  // around ZH, the point and HZ, and the chords beside them; empty where the curve has no room
    std::optional<std::vector<Spiral>> spirals;
  };

  AlignmentFrame ExtendedFrameAt(double distance) const;
  SiteShape& ShapeOf(std::size_t site) const;
  const std::vector<Spiral>& SpiralsOf(std::size_t site) const;
  void AddSpiral(std::vector<Spiral>& spirals, const KdGePoint3d& start, const KdGeVector3d& along, Side turn, double r,
                 double l, const KdGePoint3d& end, bool backwards) const;

  KdGeCurve centreLine_;
  std::vector<CurveSite> sites_;
  mutable std::vector<std::optional<SiteShape>> shapes_;  // for each site, once any is asked for
};
