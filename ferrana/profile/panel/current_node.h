// The grade-change point that is selected in the vertical-line panel, held open with its profile and the settings:
//
//   const CurrentNode current(OpenMode::Read, CVerticalLineDockBar::GetCurNodeIndex());
//   if (!current) return;  // no profile, or no such point
#pragma once

#include "ferrana/profile/model/vertical_servers.h"

class CurrentNode {
 public:
  CurrentNode(OpenMode mode, int index) : config_(OpenMode::Read), profile_(mode), index_(index) {}

  explicit operator bool() const { return config_ && profile_ && index_ >= 0 && index_ < std::ssize(Line().nodes); }

  CVerticalNode& Node() const { return Line().nodes[index_]; }
  // Null for the start point.
  const CVerticalNode* Previous() const { return index_ > 0 ? &Line().nodes[index_ - 1] : nullptr; }
  bool IsInner() const { return index_ > 0 && index_ + 1 < std::ssize(Line().nodes); }
  KdGePoint3d OnSheet() const { return {Node().point.x * config_->HorizontalFactor(), Node().point.y}; }

  CVerticalLine& Line() const { return profile_->OwnLine(); }
  LineChainage Chainage() const { return profile_->ChainageOf(profile_->OwnSide()); }
  const CVerticalConfig& Config() const { return *config_; }

 private:
  CVerticalConfigSvr config_;
  CVerticalDataSvr profile_;
  int index_;
};
