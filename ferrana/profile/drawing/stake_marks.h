// What the drawers need in order to mark a chainage on the sheet: its place, the ground there, and its text.
#pragma once

#include <optional>
#include <string>

#include "ferrana/profile/drawing/profile_sheet.h"
#include "ferrana/profile/model/vertical_data.h"

inline constexpr int kStakeDecimals = 3;

// Gives the sheet X of the chainages of one line; of the profile's own, unless told otherwise. Each line's chainages
// stand at their distance along that line, as its grade line does.
class StakeAxis {
 public:
  StakeAxis(const CVerticalData& profile, const ProfileSheet& sheet) : StakeAxis(profile, sheet, profile.OwnSide()) {}
  StakeAxis(const CVerticalData& profile, const ProfileSheet& sheet, Side side)
      : sheet_(sheet), chainage_(profile.ChainageOf(side)) {}

  double X(double stake, bool afterChain) const;
  // At the item's chainage mark.
  double X(const CSection& item) const { return X(item.stake, item.stakeMark != 0); }

 private:
  const ProfileSheet& sheet_;
  LineChainage chainage_;
};

// On the ground line as it was last drawn. None where that has no elevation, or more than one.
std::optional<KdGePoint3d> GroundPointAt(const CVerticalData& profile, double sheetX);

// 右 or 左, as the plan's settings have it. Empty in a profile that is neither line's.
std::string SideMark(const CVerticalData& profile);
// 右SSK1+250.000; in a profile that is neither line's, the bare figure.
std::string StakeLabel(const CVerticalData& profile, double stake, int decimals = kStakeDecimals);
