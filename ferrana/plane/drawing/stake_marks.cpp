// The marks that the designer asks for: a tick at a chainage, and the chainage and coordinates of a point.
#include "ferrana/plane/drawing/labels.h"

namespace {

constexpr Layer kDimTextLayer{"位置标注文字", KdColor::Red};
constexpr Layer kDimLeaderLayer{"位置标注线", KdColor::Yellow};

}  // namespace

// A chainage for which the right line yields no point draws nothing and gives no message from
// here.
void CPlaneRoute::DimRightPosByStake(const CPlaneConfig& config, double stake, bool afterChain) {
  if (const auto point = GetRightPosByStake(stake, afterChain)) DrawStakeQueryLabel(*this, config, Side::Right, *point);
}

void CPlaneRoute::DimLeftPosByStake(const CPlaneConfig& config, double stake, bool afterChain) {
  if (const auto point = GetLeftPosByStake(config, stake, afterChain))
    DrawStakeQueryLabel(*this, config, Side::Left, *point);
}

// The right line is tried first, and the left one only when PlaceOnLine finds no place there. A
// typed point that both lines would accept is therefore labelled with the right line's chainage.
void CPlaneRoute::DrawStakeDimAtPos(const CPlaneConfig& config, const KdGePoint3d& typed) const {
  const auto onRight = PlaceOnLine(Side::Right, typed);
  const Side side = onRight ? Side::Right : Side::Left;
  const auto place = onRight ? onRight : PlaceOnLine(Side::Left, typed);
  // Without a place on either line, or without a chainage at that place, nothing is drawn.
  const auto stake = place ? ChainageOf(side, config).StakeAt(*place) : std::nullopt;
  if (!stake) return;
  const KdGePoint3d& point = *place;

  const KdGeCurve& centreLine = Line(side).centreLine;
  // This pen gets no id list, whereas the labels at the line ends record themselves in the route's
  // drawnIds, which UpdateRoute erases.
  const LabelPens pens(Pen(), kDimLeaderLayer, kDimTextLayer);
  DrawCoordLabelAt(pens, config, centreLine, point,
                   side == Side::Left ? CoordLabelMode::AheadLeft : CoordLabelMode::AheadRight);
  DrawLeaderLabel(pens, centreLine, point,
                  {.side = side,
                   .length = config.GetEndLabelLength(),
                   .below = {FormatLineStakeText(*this, config, side, *stake), config.GetDigitHeight()}});
}
