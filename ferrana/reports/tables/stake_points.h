// The places along a line that the stake tables list: a sample every 20 m, and the main points of the curves.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

struct StructStakePos {
  double distance;  // along the centre line
  std::string type;
};

// A line of more than 1,000 km has a stray point, and would give millions of samples.
bool IsTooLongToSample(const CPlaneLine& line);

// The last step is stretched to the line's end; so a whole number of steps leaves the end out, and a line shorter than
// one step has its end alone. The samples between 起点 and 终点 get `plainType`. None for a line that is too long.
std::vector<StructStakePos> SampleLine(const CPlaneLine& line, const std::string& plainType = {});

// ZH, HZ, HY and YH of each curve, and each fork point.
void AppendMainPoints(std::vector<StructStakePos>& records, const CPlaneLine& line);

// Records whose keys, in metres, differ by rounding only keep their order.
template <class Record>
void SortStakeRecords(std::vector<Record>& records, double Record::*key) {
  std::ranges::stable_sort(records, {},
                           [key](const Record& record) { return std::round(record.*key / LineChainage::kResolution); });
}

// The side's mark and the line's chainage prefix: 右SSK.
std::string MarkedStakePrefix(const CPlaneRoute& route, const CPlaneConfig& config, Side side);
