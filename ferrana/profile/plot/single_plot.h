// The drawing that holds a profile's plot sheets. It lies beside the profile, and is made only once.
#pragma once

#include <filesystem>

#include "korvo/database/database.h"
#include "korvo/desktop/result.h"

// The command: opens that drawing, after making it if there is none.
void GenVerticalSinglePlot();

// From the profile of the working drawing. False when that cannot be done: the reason has then been printed, and no
// file was written.
bool CreateFrameCutDrawing(const std::filesystem::path& path);

// Draws the frames into `sheets` and fills them from the profile, which is left as it is.
KdResult<> BuildFrameCutSheet(KdDbDatabase& profileDrawing, KdDbDatabase& sheets);
