// A bell mouth, where the spacing of two tracks widens or narrows: the pair of curves between two straights of a line.
// The curve on the straight that was picked first is the one on the platform's side.
#pragma once

#include <optional>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/plane/design/curve_pair.h"

enum class BellType { Regular = 1, Irregular = 2, Shortened = 3 };

// What the designer chooses. The curves are given in the direction of the line.
struct BellChoices {
  CurveDesign platform, second;
  double straight;  // between the two curves
  double distance;  // from the present end of the first straight to the start of the bell mouth
};

// The place of a bell mouth in a line, which must outlive it.
class BellMouth {
 public:
  // Each straight is told by the index of the point at which it starts. They have one straight between them or, for a
  // shortened bell mouth, none; that kind is tied to a point of the other line.
  BellMouth(BellType type, CPlaneLine& line, std::size_t firstStraight, std::size_t secondStraight);
  void TieTo(const CPlaneNode& otherPoint) { otherPoint_ = &otherPoint; }

  BellType Type() const { return type_; }
  PairLegs Legs() const { return PairLegs::Of(line_, platform_, second_, order_); }
  // As they are drawn, without the curves.
  LineEnds FirstStraight() const { return StraightFrom(firstStraight_); }
  LineEnds SecondStraight() const { return StraightFrom(secondStraight_); }

  BellChoices PresentChoices() const;
  PairLayout PresentLayout() const;

  // Where the platform's curve leaves the first straight.
  KdGePoint3d CurveStart(double distance) const;
  std::optional<PairLayout> LayOut(const BellChoices& choices) const;
  // Changes the two points; where the straights meet in one, it becomes two. The radii are cut to whole metres.
  void Build(const BellChoices& choices, const PairLayout& layout) const;

 private:
  LineEnds StraightFrom(std::size_t front) const;

  BellType type_;
  CPlaneLine& line_;
  std::size_t firstStraight_, secondStraight_;
  PairOrder order_;
  std::size_t platform_, second_;
  const CPlaneNode* otherPoint_ = nullptr;
};
