// The curves that lead a train from one heading to another. All of it is in plan, and no arc turns by half a circle or
// more: where only such an arc would do, there is no result.
#pragma once

#include <optional>

#include "korvo/geometry/point.h"

// A place on a track and the direction of travel there, of length 1.
struct Heading {
  KdGePoint3d point;
  KdGeVector3d direction;

  Heading Reversed() const { return {point, -direction}; }
  Heading Advanced(double distance) const { return {point + direction * distance, direction}; }
  Heading Turned(double angle) const { return {point, direction.rotated(angle)}; }

  // How far another point lies ahead, and how far to the left.
  double Ahead(const KdGePoint3d& other) const { return direction.dot(other - point); }
  double Aside(const KdGePoint3d& other) const { return direction.left().dot(other - point); }
};

struct TrackArc {
  Heading start;
  double radius;
  double turn;  // radians, positive to the left

  KdGePoint3d Center() const;
  Heading End() const;
  double Length() const { return radius * std::abs(turn); }
};

struct ArcStraightArc {
  TrackArc first;
  double straight;
  TrackArc second;

  double Length() const { return first.Length() + straight + second.Length(); }
};

// The arc that rounds the corner of the two headings' lines, wherever that corner lies.
std::optional<TrackArc> RoundCorner(const Heading& from, const Heading& to, double radius);

// Two opposite arcs of equal turn, which shift the track by `offset`, positive to the left.
std::optional<ArcStraightArc> ShiftSideways(const Heading& from, double offset, double radius1, double straight,
                                            double radius2);

// An arc at either point and a common tangent of the two; the shortest way when there are several.
std::optional<ArcStraightArc> JoinHeadings(const Heading& from, const Heading& to, double radius1, double radius2);
