/*
 * Finds the ends of a siding from two chainages of the right line, both moved by one shift.
 */
#include "ferrana/model/siding.h"

std::optional<Siding> ComputeSiding(const CPlaneRoute& route, const LineChainage& chainage, const CAssistLine& line) {
  const auto from = chainage.ExtendedPointAt(line.stake, line.stakeMark != 0);
  const auto to = chainage.ExtendedPointAt(line.endStake, line.endMark != 0);
  const auto tangent = from ? route.GetRightDirAtNearPos(*from) : std::nullopt;
  // A missing start leaves no tangent either, so this covers `from` too, before it is
  // dereferenced.
  if (!to || !tangent) return std::nullopt;

  const KdGeVector3d shift = SideNormal(*tangent, line.side) * line.distance;
  const Siding siding{.start = *from + shift, .end = *to + shift, .tangent = *tangent, .shift = shift};
  if (!siding.start.isFinite() || !siding.end.isFinite()) return std::nullopt;
  return siding;
}
