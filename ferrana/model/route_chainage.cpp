// Which chains count on either line of a route, and the route's single lookups of chainages and positions.
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

// The left line uses its own list only when the configuration separates the two. Otherwise both
// sides share fieldChains, so a change made through the returned reference then applies to both
// lines.
std::vector<CBrokenChain>& CPlaneRoute::FieldChains(Side side, const CPlaneConfig& config) {
  return side == Side::Left && config.separateFieldChains ? leftFieldChains : fieldChains;
}

const std::vector<CBrokenChain>& CPlaneRoute::FieldChains(Side side, const CPlaneConfig& config) const {
  // The cast only reuses the choice above: that overload writes nothing, and the result is const
  // again on return.
  return const_cast<CPlaneRoute&>(*this).FieldChains(side, config);
}

LineChainage CPlaneRoute::RightChainage() const { return {right, fieldChains}; }

// Gathers the field chains in force for the left line and the office chains of its nodes.
// `without` is compared by address, so it must point to the chain inside this route; an equal copy
// would leave nothing out.
LineChainage CPlaneRoute::LeftChainage(const CPlaneConfig& config, const CBrokenChain* without) const {
  std::vector<const CBrokenChain*> chains;
  for (const CBrokenChain& chain : FieldChains(Side::Left, config))
    if (&chain != without) chains.push_back(&chain);
  for (const CPlaneNode& node : left.nodes)
    if (node.HasOfficeChain() && &node.chain != without) chains.push_back(&node.chain);
  return LineChainage::OfChains(left, chains);
}

// Only the left line depends on the configuration; the right one takes fieldChains in either case.
LineChainage CPlaneRoute::ChainageOf(Side side, const CPlaneConfig& config) const {
  return side == Side::Left ? LeftChainage(config) : RightChainage();
}

std::optional<double> CPlaneRoute::GetRightStakeByPos(const KdGePoint3d& point) const {
  return RightChainage().StakeAt(point);
}

std::optional<double> CPlaneRoute::GetLeftStakeByPos(const CPlaneConfig& config, const KdGePoint3d& point) const {
  // Null equals no chain's address, so every chain counts.
  return GetLeftStakeByPosEx(config, point, nullptr);
}

std::optional<double> CPlaneRoute::GetLeftStakeByPosEx(const CPlaneConfig& config, const KdGePoint3d& point,
                                                       const CBrokenChain* without) const {
  return LeftChainage(config, without).StakeAt(point);
}

std::optional<double> CPlaneRoute::GetLeftStakeByNearPos(const CPlaneConfig& config, const KdGePoint3d& point) const {
  // The chainage is that of the closest point on the left centre line, not of the given point,
  // which may lie beside it.
  const auto closest = left.centreLine.closestPointTo(point);
  return closest ? GetLeftStakeByPos(config, *closest) : std::nullopt;
}

std::optional<double> CPlaneRoute::GetStakeByProjection(const KdGePoint3d& point) const {
  const auto projected = RightChainage().Project(point);
  if (!projected) return std::nullopt;
  return projected->stake;
}

// Goes from the right chainage to its point, from there to the foot on the left line, and reads
// the left chainage at that foot. If any of these steps fails, there is no result.
std::optional<double> CPlaneRoute::GetLeftStakeByRightStake(const CPlaneConfig& config, double rightStake) const {
  const LineChainage chainage = RightChainage();
  // Where a broken chain makes the chainage occur twice, the one before the chain is meant.
  const auto point = chainage.PointAt(rightStake, /*afterChain=*/false);
  const auto foot = point ? GetFootOnOtherLine(*point, chainage.Shape(), left.centreLine) : std::nullopt;
  return foot ? GetLeftStakeByPos(config, *foot) : std::nullopt;
}

// `stake` is a chainage of the right line for either side; `side` chooses the line along which the
// distance is measured. For the left line the point is carried over to its foot there first.
std::optional<double> CPlaneRoute::DistanceAtRightStake(double stake, bool afterChain, Side side) const {
  const LineChainage chainage = RightChainage();
  if (side == Side::Right) return chainage.DistanceOnLine(stake, afterChain);
  const auto point = chainage.PointAt(stake, afterChain);
  const auto foot = point ? GetFootOnOtherLine(*point, chainage.Shape(), left.centreLine) : std::nullopt;
  return foot ? left.centreLine.distAtPoint(*foot) : std::nullopt;
}

std::optional<double> CPlaneRoute::GetRightDistByStake(double stake, bool afterChain) const {
  return RightChainage().DistanceOnLine(stake, afterChain);
}

// Unlike DistanceAtRightStake, this takes a chainage of the left line itself.
std::optional<double> CPlaneRoute::GetLeftDistByStake(const CPlaneConfig& config, double stake, bool afterChain) const {
  return LeftChainage(config).DistanceOnLine(stake, afterChain);
}

std::optional<KdGePoint3d> CPlaneRoute::GetRightPosByStake(double stake, bool afterChain) const {
  return RightChainage().PointAt(stake, afterChain);
}

std::optional<KdGePoint3d> CPlaneRoute::GetLeftPosByStake(const CPlaneConfig& config, double stake,
                                                          bool afterChain) const {
  return LeftChainage(config).PointAt(stake, afterChain);
}

std::optional<KdGePoint3d> CPlaneRoute::GetRightPosByStakeExt(double stake, bool afterChain) const {
  return RightChainage().ExtendedPointAt(stake, afterChain);
}

std::optional<TangentFoot> CPlaneRoute::GetRightNearPos(const KdGePoint3d& point) const {
  const auto closest = right.centreLine.closestPointTo(point);
  const auto direction = closest ? right.centreLine.firstDerivAt(*closest) : std::nullopt;
  if (!direction) return std::nullopt;
  // The foot lies on the tangent through the closest point, not on the curve. With the closest
  // point (0, 0), the direction (1, 0) and the point (5, 3), the dot product is 5 and the foot (5,
  // 0). The direction enters twice, so the formula relies on its length being 1.
  return TangentFoot{.point = *closest + *direction * direction->dot(point - *closest), .direction = *direction};
}

std::optional<KdGeVector3d> CPlaneRoute::GetRightDirAtNearPos(const KdGePoint3d& point) const {
  const auto foot = GetRightNearPos(point);
  if (!foot) return std::nullopt;
  return foot->direction;
}

std::optional<double> CPlaneRoute::GetRightEndStake() const { return RightChainage().EndStake(); }

std::optional<double> CPlaneRoute::GetLeftEndStake(const CPlaneConfig& config) const {
  return LeftChainage(config).EndStake();
}
