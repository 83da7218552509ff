// Where the points of a line go when the straight between two of them is removed, shifted or turned. A straight is
// told by `front`, the index of the point at which it starts. All legs count as lines without end.
#pragma once

#include <optional>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/model/plane_line.h"

// These three take a straight between two inner points, and give nothing where a leg is parallel to what it must meet.

// Where the legs before and after the straight meet.
std::optional<KdGePoint3d> MeetingOfLegs(const CPlaneLine& line, std::size_t front);
// The new places of both points, with the straight `distance` further to the side into which `towards` points.
std::optional<LineEnds> ShiftStraight(const CPlaneLine& line, std::size_t front, const KdGeVector3d& towards,
                                      double distance);
// The new place of `moved`, with the straight turned counter-clockwise about its other point.
std::optional<KdGePoint3d> TurnStraight(const CPlaneLine& line, std::size_t pivot, std::size_t moved, double angle);

// The new places of both points of any straight, laid parallel to `base` on the side where its middle is now. The start
// of the line moves square across, and its end goes beside the end of the base; a point whose leg is parallel to the
// base stays. Nothing when the straight would be left without length, or run backwards.
std::optional<LineEnds> SpaceStraight(const CPlaneLine& line, std::size_t front, const LineEnds& base, double spacing);
