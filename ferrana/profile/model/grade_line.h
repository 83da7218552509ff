// The computation of a grade line: from the designer's points and radii to its vertical curves and elevations.
#pragma once

#include <vector>

#include "ferrana/model/chainage.h"
#include "ferrana/profile/model/vertical_config.h"
#include "ferrana/profile/model/vertical_line.h"

inline constexpr double kPerMille = 1000;
inline constexpr double kGradeTolerance = 1e-9;  // per mille

// Per mille, positive uphill. Two points at one x have the grade 0.
double GradeBetween(const KdGePoint3d& from, const KdGePoint3d& to);

// Puts the points in order after one of them was added or moved, and gives the index that it then has.
std::size_t ReorderNode(CVerticalLine& line, std::size_t index);

// Makes the points obey the settings. A line without points, or a level one of two, becomes a level line over the whole
// `lineLength`; the points are put in order; grades that are too steep are flattened from the start onwards; an inner
// point that needs no curve, or can have none, loses its radius.
void SettleGradeLine(CVerticalLine& line, const CVerticalConfig& config, double lineLength);

// One for each point, in sheet coordinates; empty for a point without a curve.
using VerticalCurveShapes = std::vector<std::vector<KdGePoint3d>>;

// Stores curves, grades, chainages and elevations on the points, and rebuilds the grade polyline for the horizontal
// factor `hf`. Of a curve that overlaps the one before it or reaches past a neighbouring point, the polyline takes only
// the part that leads forwards.
VerticalCurveShapes ComputeGradeLine(CVerticalLine& line, const LineChainage& chainage, double hf);
