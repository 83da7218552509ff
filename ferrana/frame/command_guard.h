// The openings of commands. Each answers whether the command may go on, and has told the user why when it may not:
//
//   void DelBridge() {
//     if (!BeginPlanCommand()) return;
#pragma once

#include <filesystem>
#include <optional>

// The drawing's data are of a version that this program reads. Data without a version get the current one.
bool CanRunCommand();

// The guard; then a drawing without data becomes a plan, and any other must be one.
bool BeginPlanCommand();

// The guard; then the drawing must be a plan already.
bool BeginExistingPlanCommand();

// The guard; then the drawing must be a profile.
bool BeginProfileCommand();

// The file of the current drawing, which must have been saved once.
std::optional<std::filesystem::path> RequireSavedDrawing();
