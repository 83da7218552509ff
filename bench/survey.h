// A made-up survey of a town, at real survey coordinates and with the mix of entities that a real one has.
#pragma once

#include "korvo/database/database.h"

inline constexpr int kLargeSurvey = 200'000;
inline constexpr KdGePoint3d kSurveyCorner{39'512'000, 4'318'000};  // the south-west one

// Appends exactly `entityCount` entities to a block that is in a database: spot heights with their texts, buildings
// with their labels, contours, fences and trees. The same count always gives the same survey.
void AddSurvey(KdDbBlockTableRecord& block, int entityCount);

// The same town as an older surveying program writes it: an R12 file of points, their texts, lines and closed
// polylines of vertex records, a quarter each, with coordinates to the millimetre.
std::string R12Survey(int entityCount);
