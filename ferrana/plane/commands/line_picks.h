// How the commands that reshape a line begin and end: the designer points at a part of any line of any route, and
// after the change that route is drawn anew. The routes are searched in order, in each the right line first.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plane_data.h"

struct PickedNode {
  CPlaneNode& Node() const { return line.nodes[index]; }

  CPlaneRoute& route;
  int routeIndex;
  CPlaneLine& line;
  Side side;
  std::size_t index;
};

using NodeSearch = std::function<std::optional<std::size_t>(const CPlaneLine&)>;
using LineEdit = std::function<void(const PickedNode&)>;

// Each runs `edit` while the plane data are open for write, or prints `missMessage` when no line has what is sought.
void EditWhereFound(const NodeSearch& find, const LineEdit& edit, std::string_view missMessage = {});
// These two ask first. A straight is told by the point at which it starts.
void EditAtPickedNode(Str prompt, const LineEdit& edit, std::string_view missMessage = {});
void EditAtPickedStraight(Str prompt, const LineEdit& edit, std::string_view missMessage = {});

std::optional<std::size_t> FindStraight(const CPlaneLine& line, KdDbObjectId straightId);

constexpr bool AreNeighbours(std::size_t a, std::size_t b) { return a + 1 == b || b + 1 == a; }
// False for the first and the last point, which it tells the designer.
bool CheckInnerNode(const CPlaneLine& line, std::size_t index);

// Moves the two points of the straight that starts at `front`, unless CheckPosition objects.
bool MoveStraight(CPlaneLine& line, std::size_t front, const LineEnds& places);

// Updates the route, and the panel with the selection that it has.
void FinishLineEdit(CPlaneRoute& route);
