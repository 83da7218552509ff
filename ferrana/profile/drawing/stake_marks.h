// What the drawers need in order to mark a chainage on the sheet: its place, the ground there, and its text.
#pragma once

#include <optional>
#include <string>

#include "ferrana/profile/drawing/profile_sheet.h"
#include "ferrana/profile/model/vertical_data.h"

inline constexpr int kStakeDecimals = 3;

// Gives the sheet X of the chainages of one line; of the profile's own, unless told otherwise.
class StakeAxis {
 public:
  StakeAxis(const CVerticalData& profile, const ProfileSheet& sheet) : StakeAxis(profile, sheet, profile.OwnSide()) {}
  StakeAxis(const CVerticalData& profile, const ProfileSheet& sheet, Side side)
      : profile_(profile), sheet_(sheet), side_(side) {}

  double X(double stake) const;

 private:
  const CVerticalData& profile_;
  const ProfileSheet& sheet_;
  Side side_;
};

// On the ground line as it was last drawn. None where that has no elevation, or more than one.
std::optional<KdGePoint3d> GroundPointAt(const CVerticalData& profile, double sheetX);

// 右 or 左, as the plan's settings have it. Empty in a profile that is neither line's.
std::string SideMark(const CVerticalData& profile);
// 右SSK1+250.000; in a profile that is neither line's, the bare figure.
std::string StakeLabel(const CVerticalData& profile, double stake, int decimals = kStakeDecimals);
