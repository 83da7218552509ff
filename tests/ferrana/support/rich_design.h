// A short line that has something of every kind, for the tests that try the whole system.
#pragma once

#include "ferrana/profile/model/vertical_data.h"

// Double track, 14 m apart, through (0,0), (1200,0), (1600,300), (2400,300) and (2800,700). Along the first straight:
// a turn-back line from 20 to 100, a station at 200, a stop line from 400 to 600 with its crossover from 337, a
// crossover from 700 and a bridge from 900 to 1000. Not yet updated.
CPlaneRoute RichRoute();

// Grade points at 0, 600, 1200, 2000 and 2800 m, with the elevations 60, 66, 58, 64 and 60, and items of all kinds.
void FillRichProfile(CVerticalData& profile);
