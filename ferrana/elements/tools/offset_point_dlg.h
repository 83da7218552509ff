// Edits a route's holes or piers, and converts between their offsets and their points.
#pragma once

#include <vector>

#include "ferrana/elements/tools/tool_dialog.h"
#include "ferrana/model/plane_route.h"

class COffsetPointProcessDlg final : public ToolDialog {
 public:
  // The route is open for write. The kind is Hole or Pier.
  COffsetPointProcessDlg(CPlaneRoute& route, ElementKind kind);

  // An edit of the list was confirmed. Conversions do not count.
  bool IsModified() const { return modified_; }

 private:
  using Conversion = void(const CPlaneRoute&, std::vector<COffsetPoint>&);

  std::vector<COffsetPoint>& Records() const { return kind_ == ElementKind::Hole ? route_.holes : route_.piers; }
  void ConvertAndShow(Conversion& convert);

  CPlaneRoute& route_;
  ElementKind kind_;
  bool modified_ = false;
};
