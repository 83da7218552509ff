// The statistics of a profile's own line. A percentage of nothing reads "/".
#pragma once

#include "ferrana/profile/model/vertical_data.h"
#include "ferrana/reports/tables/text_table.h"

// How much of the line lies in curves, and how much on straights.
TextTable BuildPlaneFeatureTable(const CVerticalData& profile);

// The curves by radius, and their total. Fork points count as the radius 0.
TextTable BuildCurveStatisticsTable(const CVerticalData& profile);

// The grades in ten classes of steepness, with their inclined lengths.
TextTable BuildGradeStatisticsTable(const CVerticalData& profile);
