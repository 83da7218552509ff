// Creating and rebuilding yard links. The shape is found first; a link that does not fit is reported to the user, and
// leaves its record, its entities and its yard lines as they were.
#pragma once

#include <optional>

#include "ferrana/model/yard_link.h"

struct YardLinePick {
  KdDbObjectId line;
  KdGePoint3d point;  // on the line
  bool inside;        // at neither of its ends
};

// Each adds a link to the plane data and gives the entities drawn for it, a leg or an arc first; none when it fails.
KdDbObjectIdArray LinkYardLines(const YardLinePick& first, const YardLinePick& second);
KdDbObjectIdArray ShortLinkYardLines(const YardLinePick& first, const YardLinePick& second);
KdDbObjectIdArray CrossoverYardLines(const YardLinePick& first, const YardLinePick& second);
KdDbObjectIdArray ShortCrossoverYardLines(const YardLinePick& first, const YardLinePick& second);

// Draws a link by its kind and parameters and moves the line ends that follow it. The result is the record as built.
std::optional<CYardLink> BuildYardLink(CYardLink link);

bool JoinsParallelLines(const CYardLink& link);
