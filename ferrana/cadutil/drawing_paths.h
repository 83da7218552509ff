// The drawings of a project lie side by side and find each other by name:
//
//   plan.dxf    plan_主线_右线_纵断面.dxf    plan_主线_右线_纵断面_单张出图.dxf
//
// Names are split from their end, so folders and the plan's name may hold "_" and ".". Every function gives an empty
// result for a path that does not fit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Empty also for a route name that holds a path separator.
std::filesystem::path GetRightProfilePath(const std::filesystem::path& plan, std::string_view routeName);
std::filesystem::path GetLeftProfilePath(const std::filesystem::path& plan, std::string_view routeName);

std::filesystem::path LeftToRightProfilePath(const std::filesystem::path& profile);
std::filesystem::path RightToLeftProfilePath(const std::filesystem::path& profile);

std::filesystem::path GetPlanePathFromProfile(const std::filesystem::path& profile);
// The name of the route.
std::string GetLineNameFromProfile(const std::filesystem::path& profile);

std::filesystem::path GetSingleSheetPath(const std::filesystem::path& drawing);
