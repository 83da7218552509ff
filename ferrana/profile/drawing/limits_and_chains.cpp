// The marks that stand on the table: where the design begins and ends, and where its chainage is broken.
#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/stake_marks.h"

namespace {

constexpr Layer kLimitTextLayer{Str::LayerDesignLimitText, KdColor::Green};
constexpr Layer kLimitLineLayer{Str::LayerDesignLimitLine, KdColor::Cyan};
constexpr Layer kOfficeTextLayer{Str::LayerOfficeChainText, KdColor::Green};
constexpr Layer kOfficeLineLayer{Str::LayerOfficeChainLine, KdColor::Cyan};
constexpr Layer kFieldTextLayer{Str::LayerFieldChainText, KdColor::Red};
constexpr Layer kFieldLineLayer{Str::LayerFieldChainLine, KdColor::Cyan};

constexpr double kStaffLength = 45, kFieldBoxHeight = 10, kOfficeRuleHeight = 5;  // paper millimetres
constexpr double kOfficeBoxHeight = 10, kOfficeTextRise = 7.5, kBarWidth = 1;     // sheet units
constexpr int kChainDecimals = 4;

// Positive for a long chain, which counts some chainages twice.
double Excess(const CBrokenChain& chain) { return chain.stake - chain.stakeAfter; }

// The true length of the "hundred metres" that hold the chain. Whole hundreds of the chain are not counted.
double FieldChainValue(const CBrokenChain& chain) {
  // fmod keeps the sign of the excess: 1250 = 1200 gives 100 + 50 = 150, 1200 = 1250 gives 100 -
  // 50 = 50, and an excess of 230 gives 130. Equal chainages give 0.
  return Excess(chain) == 0 ? 0 : kHundred + std::fmod(Excess(chain), kHundred);
}

double OfficeChainValue(const CBrokenChain& chain) {
  const double length = std::abs(Excess(chain));
  // Below a hundred the office and field values agree. From there on a long chain shows its whole
  // excess, and a short one its whole hundreds plus the field value: an excess of -230 gives 230 -
  // 30 + 70 = 270.
  if (length < kHundred) return FieldChainValue(chain);
  return Excess(chain) > 0 ? length : length - std::fmod(length, kHundred) + FieldChainValue(chain);
}

// A chain's box spans the hundred metres that end at its chainage after, as long as they truly are. Draws its two
// sides.
KdGeExtents DrawBoxSides(const Pen& pen, const StakeAxis& axis, const CBrokenChain& chain, double bottom, double top) {
  // With 1250 = 1200 the box runs from 1100 to the second 1200, which are 150 metres apart. A long
  // chain has two places for one chainage, so the flag says which is meant: the one after the
  // chain for the right side.
  const KdGeExtents box{axis.X(chain.stakeAfter - kHundred, false), bottom, axis.X(chain.stakeAfter, true), top};
  for (const double x : {box.minX, box.maxX}) pen.Line({x, bottom}, {x, top});
  return box;
}

void DrawChainValue(const ProfileSheet& sheet, const Pen& pen, double value, const KdGePoint3d& at) {
  pen.WithStyleHz().Text(FormatFixed(value, kStakeDecimals), at,
                         {.height = sheet.AnnotationHeight(), .align = kMiddleOfText});
}

// The word carries the direction, so the figure goes without a sign.
std::string LongOrShortText(const CBrokenChain& chain) {
  return Text(Excess(chain) > 0 ? Str::LongChain : Str::ShortChain) +
         FormatFixed(std::abs(Excess(chain)), kChainDecimals);
}

}  // namespace

void CVerticalData::DrawStartEnd(const ProfileSheet& sheet, double tableTop) const {
  const LabelPens pens(sheet.pen, kLimitLineLayer, kLimitTextLayer);
  const CPlaneLine& line = route.Line(OwnSide());
  const LineChainage chainage = ChainageOf(OwnSide());
  // Takes metres along the line, not a chainage: the words and the prefix are followed by the
  // chainage found at that distance.
  const auto drawLimit = [&](Str words, double metres) {
    const KdGePoint3d foot{sheet.X(metres), tableTop};
    AddLabelledLine(pens, foot, foot + kYAxis * sheet.Paper(kStaffLength), sheet.AnnotationHeight(), 1,
                    Text(words) + line.stakePrefix + FormatStake(chainage.StakeAtDistance(metres), kStakeDecimals), "");
  };
  const bool isLeft = OwnSide() == Side::Left;
  drawLimit(isLeft ? Str::LeftDesignStart : Str::RightDesignStart, 0);
  drawLimit(isLeft ? Str::LeftDesignEnd : Str::RightDesignEnd, DesignLength());
}

// Only a left line has office chains.
void CVerticalData::DrawInterBC(const ProfileSheet& sheet, double tableTop) const {
  const LabelPens pens(sheet.pen, kOfficeLineLayer, kOfficeTextLayer);
  if (OwnSide() != Side::Left) return;

  // Node 0 is an end of the line; the loop stops at the first index that is not an inner node.
  for (std::size_t i = 1; route.left.IsInnerNode(i); ++i) {
    const CPlaneNode& node = route.left.nodes[i];
    if (!node.HasOfficeChain()) continue;
    const KdGeExtents box = DrawBoxSides(pens.line, {*this, sheet}, node.chain, tableTop, tableTop + kOfficeBoxHeight);
    // The rule scales with the paper while the box and its figure don't: at a factor of 1 the rule
    // is at 5, and the figure at 7.5 sits midway between it and the top at 10.
    for (const double y : {box.maxY, tableTop + sheet.Paper(kOfficeRuleHeight)})
      pens.line.Line({box.minX, y}, {box.maxX, y});
    DrawChainValue(sheet, pens.text, OfficeChainValue(node.chain), {box.center().x, tableTop + kOfficeTextRise});
  }
}

void CVerticalData::DrawOuterBC(const ProfileSheet& sheet, double tableTop) const {
  const LabelPens pens(sheet.pen, kFieldLineLayer, kFieldTextLayer);
  for (const CBrokenChain& chain : route.FieldChains(OwnSide(), planeConfig)) {
    const KdGeExtents box =
        DrawBoxSides(pens.line, {*this, sheet}, chain, tableTop, tableTop + sheet.Paper(kFieldBoxHeight));
    for (const double y : {box.maxY, box.minY}) pens.line.Polyline({{box.minX, y}, {box.maxX, y}}, kBarWidth);
    DrawChainValue(sheet, pens.text, FieldChainValue(chain), box.center());
    // The staff rises from the box's right side, where the chainage after begins. The chainage
    // before is one group of text; its equal after and the excess are the other.
    AddMultiLabelledLine(pens, box.maxPoint(), box.maxPoint() + kYAxis * sheet.Paper(kStaffLength),
                         sheet.AnnotationHeight(), 1, {StakeLabel(*this, chain.stake, kChainDecimals)},
                         {"=" + StakeLabel(*this, chain.stakeAfter, kChainDecimals), LongOrShortText(chain)});
  }
}
