// The route that is selected in the plane-line panel, held open for a command:
//
//   CurrentRoute route(OpenMode::Write);
//   if (!route) return;  // no panel, or no selection
//   route->bridges ...
#pragma once

#include "ferrana/model/data_server.h"
#include "ferrana/plane/panel/plane_line_bar.h"

class CurrentRoute {
 public:
  explicit CurrentRoute(OpenMode mode)
      : selection_(CPlaneLineDockBar::GetCurSelection()),
        plane_(mode),
        route_(plane_ ? plane_->RouteAt(selection_.route) : nullptr) {}

  explicit operator bool() const { return route_ != nullptr; }
  CPlaneRoute* operator->() const { return route_; }
  CPlaneRoute& operator*() const { return *route_; }

  // As it was when the route was opened.
  const PanelSelection& Selection() const { return selection_; }
  // There is a route, and one of its lines is selected too.
  bool HasLine() const { return route_ && selection_.line != PanelLineIndex::None; }
  CPlaneLine& ShownLine() const { return route_->ShownLine(selection_.line); }
  // Null when the shown line has no such point.
  CPlaneNode* SelectedNode() const {
    auto& nodes = ShownLine().nodes;
    return selection_.node >= 0 && selection_.node < std::ssize(nodes) ? &nodes[selection_.node] : nullptr;
  }
  CPlaneData& Plane() const { return *plane_; }

 private:
  PanelSelection selection_;
  CPlaneDataSvr plane_;
  CPlaneRoute* route_;
};
