/*
 * Turns two picked straights into the points of a pair of curves, then reads, lays out or rewrites
 * those points. The indices and the order fixed by the constructor serve all the methods, and hold
 * for the line as it was before Build inserts a point.
 */
#include "ferrana/plane/design/bell_mouth.h"

namespace {

void Shape(CPlaneNode& node, const KdGePoint3d& position, const CurveDesign& curve) {
  node.SetPosition(position.x, position.y);
  node.radius = static_cast<int>(curve.radius);
  node.l1 = curve.l1;
  node.l2 = curve.l2;
}

}  // namespace

// Straights 3 and 5 give platform point 4 and second point 5; picked as 5 and 3, they give 5 and
// 4. Straights 3 and 4 meet in point 4, which is then both.
BellMouth::BellMouth(BellType type, CPlaneLine& line, std::size_t firstStraight, std::size_t secondStraight)
    : type_(type),
      line_(line),
      firstStraight_(firstStraight),
      secondStraight_(secondStraight),
      order_(firstStraight < secondStraight ? PairOrder::WithLine : PairOrder::AgainstLine),
      platform_(order_ == PairOrder::WithLine ? firstStraight + 1 : firstStraight),
      second_(order_ == PairOrder::WithLine ? secondStraight : secondStraight + 1) {}

LineEnds BellMouth::StraightFrom(std::size_t front) const {
  return {line_.nodes[front].curve.hz, line_.nodes[front + 1].curve.zh};
}

BellChoices BellMouth::PresentChoices() const {
  const auto [earlier, later] = std::minmax(platform_, second_);
  return {.platform = CurveDesign::Of(line_.nodes[platform_]),
          .second = CurveDesign::Of(line_.nodes[second_]),
          .straight = StraightAfter(line_, earlier),
          .distance = 0};
}

PairLayout BellMouth::PresentLayout() const {
  const CPlaneNode &platform = line_.nodes[platform_], &second = line_.nodes[second_];
  return {platform.position, second.position, platform.curve.deflection, second.curve.deflection};
}

KdGePoint3d BellMouth::CurveStart(double distance) const {
  const CurveElements& curve = line_.nodes[platform_].curve;
  return (order_ == PairOrder::WithLine ? curve.zh : curve.hz) + Legs().In() * distance;
}

std::optional<PairLayout> BellMouth::LayOut(const BellChoices& choices) const {
  // Against the line a curve's transitions change places: 60 and 45 become 45 and 60.
  const PairDesign design{InOrder(choices.platform, order_), InOrder(choices.second, order_), choices.straight};
  const KdGePoint3d start = CurveStart(choices.distance);
  // The tied point decides the formula, not the type, so TieTo must come before this for a
  // shortened bell mouth.
  if (!otherPoint_) return LayOutReverseCurve(Legs(), design, start);
  return LayOutShortenedBellMouth(Legs(), design, start, otherPoint_->position,
                                  InOrder(CurveDesign::Of(*otherPoint_), order_));
}

void BellMouth::Build(const BellChoices& choices, const PairLayout& layout) const {
  Shape(line_.nodes[platform_], layout.first, choices.platform);
  if (second_ != platform_) return Shape(line_.nodes[second_], layout.second, choices.second);

  // Against the line the new point takes index platform_ and pushes the platform's point one up,
  // so that point must be shaped before the insertion.
  const std::size_t place = order_ == PairOrder::WithLine ? platform_ + 1 : platform_;
  Shape(*line_.nodes.emplace(line_.nodes.begin() + place), layout.second, choices.second);
}
