// The labels of buildings: storeys × ground area = floor area, and question marks where the storeys are in doubt.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ferrana/map/demolition/text_pool.h"

struct AreaLabel {
  std::string text;
  KdGePoint3d middle;
  double height;
  int color;
};

// The outline is taken as the polygon of its corners, arcs or not. Its border counts as inside.
bool IsPointInCurve(const KdGePoint3d& point, const KdGeCurve& outline);

// Each outline takes the texts inside it out of the pool.
std::vector<AreaLabel> LabelBuildingAreas(std::span<const BuildingOutline> outlines, TextPool& texts);

// What follows the first "=" in a label, which the user may have written; 0 when that is no number.
double FloorAreaOfLabel(std::string_view label);
