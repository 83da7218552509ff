// The ground along a line, interpolated from the samples of a survey.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "ferrana/model/chainage.h"
#include "ferrana/model/profile_elements.h"

// Hears each new percentage of the work, up to 100.
using ProgressHandler = std::function<void(int percent)>;

// A point at every 100 m of the line and one at its end, from the samples within 1000 m of the line. Each has the
// line's chainage, the samples that were used and, as its text, a remark when it should be checked.
std::vector<CElevData> ExtractLineElevs(const LineChainage& line, std::span<const KdGePoint3d> samples,
                                        const ProgressHandler& onProgress);
