// The shape of each kind of yard link, from its two lines and its parameters. Nothing here reads or changes a drawing.
//
// A link is laid out as a train runs through it, from the first line to the second. Which way that is follows from the
// two points alone, never from the direction in which a line was drawn.
#pragma once

#include <optional>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/elements/yard/track_curves.h"
#include "korvo/desktop/result.h"

// A yard line in plan, the point on it where the link starts or ends, and the parameters of that half of the link.
struct LinkSide {
  LineEnds line;
  KdGePoint3d point;
  double turnoutAngle, legLength, radius;
};

struct LinkLayout {
  LinkSide first, second;
  double straight;  // between the arcs, for the kind that does not compute it
};

struct LinkHalf {
  KdGePoint3d point;                  // where the link meets the yard line; an end that was picked moves there
  std::optional<KdGePoint3d> legEnd;  // of a turnout leg from that point
  std::optional<TrackArc> arc;
  bool hasTurnoutMark = false;
};

// A straight lies between the arcs when both halves have one.
struct LinkShape {
  LinkHalf first, second;
  bool hasEndMarks = true;
  std::optional<double> computedStraight;
};

// A failure's message is advice for the user, and mostly empty.
using LinkResult = KdResult<LinkShape>;

// A turnout on each line, and one arc between their legs.
LinkResult BuildYardLinkInnerInner(const LinkLayout& layout);
// A reverse curve from the first line's end; the second line's end moves.
LinkResult BuildYardLinkEndEndParallel(const LinkLayout& layout);
// One arc; both ends move.
LinkResult BuildYardLinkEndEnd(const LinkLayout& layout);
// A turnout on the first line, and an arc to which the second line's end moves.
LinkResult BuildYardLinkInnerEnd(const LinkLayout& layout);

// Arc, straight and arc between the two points, after a turnout leg of fixed length at each inner one.
LinkResult BuildShortLinkInnerInner(const LinkLayout& layout);
LinkResult BuildShortLinkEndEnd(const LinkLayout& layout);
LinkResult BuildShortLinkInnerEnd(const LinkLayout& layout);

// A turnout leg that runs on until it meets the second line. The second point only tells the turnout its direction.
LinkResult BuildYardCrossover(const LinkLayout& layout);

// Its ends included.
bool IsOnLine(const LineEnds& line, const KdGePoint3d& point);
