// The bands of the table below the profile graph.
#pragma once

#include <string>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "ferrana/model/section.h"

// Their numbers are stored in drawings and must not change.
enum class VerticalItemType {
  None = 0,
  LeftRailElevation = 3,
  LeftStakeMarks = 4,
  LeftConstructionMethods = 6,
  LeftVerticalCurves = 7,
  LeftDesignElevation = 8,
  LeftDesignGrade = 9,
  LeftGroundElevation = 10,
  LeftStakes = 11,
  LeftPlaneCurves = 12,
  RightRailElevation = 13,
  RightStakeMarks = 14,
  RightConstructionMethods = 16,
  RightVerticalCurves = 17,
  RightDesignElevation = 18,
  RightDesignGrade = 19,
  RightGroundElevation = 20,
  RightStakes = 21,
  RightPlaneCurves = 22,
  StationsAndSidings = 23,
};

struct CVerticalItem : CTQObject {
  VerticalItemType type = VerticalItemType::None;
  std::string name;     // in the band manager
  std::string caption;  // on the sheet
  double height = 10;   // paper millimetres
  bool drawn = true;
};

// From the bottom up: every band of the profile's own line, and the five design bands of the other.
std::vector<CVerticalItem> DefaultBands(Side ownLine);
