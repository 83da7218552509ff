/*
 * Turns a chainage into its X on the sheet and its label, and finds the ground point at such an X.
 */
#include "ferrana/profile/drawing/stake_marks.h"

#include "ferrana/cadutil/number_text.h"

double StakeAxis::X(double stake, bool afterChain) const {
  return sheet_.X(chainage_.DistanceAtStake(stake, afterChain));
}

std::optional<KdGePoint3d> GroundPointAt(const CVerticalData& profile, double sheetX) {
  // The segment from 0 to 1 only gives the direction. KdGeExtend::This lengthens it without end,
  // so that it meets the ground at any height, while the ground line keeps its own ends.
  const auto hits = KdGeCurve::line({sheetX, 0}, {sheetX, 1}).intersectWith(profile.groundPolyline, KdGeExtend::This);
  if (hits.size() != 1) return std::nullopt;
  return hits.front();
}

std::string SideMark(const CVerticalData& profile) {
  if (profile.kind == DataKind::LeftVertical) return profile.planeConfig.leftMark;
  return profile.kind == DataKind::RightVertical ? profile.planeConfig.rightMark : "";
}

std::string StakeLabel(const CVerticalData& profile, double stake, int decimals) {
  const Side side = profile.OwnSide();
  const std::string prefix = profile.kind == ProfileKind(side) ? profile.route.Line(side).stakePrefix : "";
  return SideMark(profile) + prefix + FormatStake(stake, decimals);
}
