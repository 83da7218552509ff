// The tables of a profile. They show its own copy of the route, and its grade line as it was last drawn.
#pragma once

#include "ferrana/profile/model/vertical_data.h"
#include "ferrana/reports/tables/text_table.h"

// The line's start, the stations in the order of their list, and the line's end.
TextTable BuildPlatformTable(const CVerticalData& profile, const CVerticalConfig& config);

// A row for each grade-change point, with its curve and the grade that leads to it.
TextTable BuildSlopeValueTable(const CVerticalData& profile, const CVerticalConfig& config);

// The elevations of the samples and of the main points in plan and profile, by chainage.
TextTable BuildStakeElevTable(const CVerticalData& profile, const CVerticalConfig& config);

// The highest and the lowest of the inner grade-change points, by their rail tops. A lone one is listed without a type.
TextTable BuildSpecialPtElevTable(const CVerticalData& profile, const CVerticalConfig& config);
