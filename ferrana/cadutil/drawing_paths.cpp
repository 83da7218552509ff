/*
 * Derives the paths of related drawings from each other by adding, swapping or cutting name parts.
 * ProfileSuffix is the one source of the side's marker, so building a name and splitting it stay
 * in step. The work is on strings alone, and no function looks at whether a file exists.
 */
#include "ferrana/cadutil/drawing_paths.h"

#include <optional>

#include "ferrana/cadutil/side.h"
#include "ferrana/cadutil/strings.h"
#include "korvo/dxf/drawing_file.h"

namespace fs = std::filesystem;

namespace {

// "_右线_纵断面"
std::string ProfileSuffix(Side side) {
  return "_" + Text(side == Side::Left ? Str::LeftLine : Str::RightLine) + "_" + Text(Str::Profile);
}

fs::path DrawingBeside(const fs::path& other, const std::string& stem) {
  // The extension is appended to the string, since replacing it would cut a stem like "plan.v2"
  // down to "plan".
  return other.parent_path() / (stem + std::string(kDrawingExtension));
}

fs::path ProfilePath(const fs::path& plan, std::string_view routeName, Side side) {
  // A separator in the route name would lead the result into another folder.
  if (!plan.has_extension() || routeName.find_first_of("/\\") != std::string_view::npos) return {};
  return DrawingBeside(plan, plan.stem().string() + "_" + std::string(routeName) + ProfileSuffix(side));
}

fs::path SiblingPath(const fs::path& profile, Side from) {
  const std::string suffix = ProfileSuffix(from);
  std::string name = profile.filename().string();
  // Just the last marker is swapped and what follows it is kept, so the single sheet of one side
  // leads to the single sheet of the other.
  const std::size_t at = name.rfind(suffix);
  if (at == std::string::npos) return {};
  return profile.parent_path() / name.replace(at, suffix.size(), ProfileSuffix(Opposite(from)));
}

struct ProfileName {
  std::string plan, route;
};

// For "a_b_主线_右线_纵断面.dxf" the head is "a_b_主线", and its last "_" separates the plan "a_b" from the
// route "主线".
std::optional<ProfileName> SplitProfileName(const fs::path& profile) {
  const std::string name = profile.filename().string();
  for (const Side side : {Side::Right, Side::Left}) {
    const std::size_t routeEnd = name.rfind(ProfileSuffix(side));
    if (routeEnd == std::string::npos) continue;
    const std::string head = name.substr(0, routeEnd);
    const std::size_t planEnd = head.rfind('_');
    // A "_" at position 0 would leave the plan without a name, so it does not count as a match.
    if (planEnd != 0 && planEnd != std::string::npos)
      return ProfileName{head.substr(0, planEnd), head.substr(planEnd + 1)};
  }
  return std::nullopt;
}

}  // namespace

fs::path GetRightProfilePath(const fs::path& plan, std::string_view routeName) {
  return ProfilePath(plan, routeName, Side::Right);
}

fs::path GetLeftProfilePath(const fs::path& plan, std::string_view routeName) {
  return ProfilePath(plan, routeName, Side::Left);
}

fs::path LeftToRightProfilePath(const fs::path& profile) { return SiblingPath(profile, Side::Left); }

fs::path RightToLeftProfilePath(const fs::path& profile) { return SiblingPath(profile, Side::Right); }

fs::path GetPlanePathFromProfile(const fs::path& profile) {
  const auto name = SplitProfileName(profile);
  return name ? DrawingBeside(profile, name->plan) : fs::path();
}

std::string GetLineNameFromProfile(const fs::path& profile) {
  const auto name = SplitProfileName(profile);
  return name ? name->route : std::string();
}

fs::path GetSingleSheetPath(const fs::path& drawing) {
  if (!drawing.has_extension()) return {};
  return DrawingBeside(drawing, drawing.stem().string() + "_" + Text(Str::SingleSheet));
}
