// The check of a grade line against the design limits.
#pragma once

#include <string>

#include "ferrana/profile/model/vertical_config.h"
#include "ferrana/profile/model/vertical_line.h"

// A line of text for each violation, from the start onwards; empty when there is none. The curves are those of the last
// drawing.
std::string CheckGradeLine(const CVerticalLine& line, const CVerticalConfig& config);
