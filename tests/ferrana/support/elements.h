// Elements for the routes of tests, described by what places them.
#pragma once

#include <string>

#include "ferrana/model/plan_elements.h"

// Serves any element type that has a stake and a name; the other fields keep their defaults.
template <class Element>
Element ElementAt(double stake, std::string name = {}) {
  Element element;
  element.stake = stake;
  element.name = std::move(name);
  return element;
}

// The widths differ, 3 on the left and 5 on the right, so swapped sides show in the results.
inline CBridge BridgeOver(double stake, double endStake, BridgeLinePos linePos = BridgeLinePos::Double) {
  auto bridge = ElementAt<CBridge>(stake, "河桥");
  bridge.endStake = endStake;
  bridge.type = "连续梁";
  bridge.linePos = linePos;
  bridge.leftWidth = 3;
  bridge.rightWidth = 5;
  return bridge;
}

// The default code is the one OnSiding refers to, so a siding and a crossover that joins it match
// without naming it.
inline CAssistLine SidingAlong(double stake, double endStake, Side side, std::string code = "TC") {
  auto line = ElementAt<CAssistLine>(stake);
  line.endStake = endStake;
  line.side = side;
  line.code = std::move(code);
  return line;
}

inline CCrossover CrossoverAt(double stake, CrossoverDirection direction = CrossoverDirection::ForwardLeft,
                              CrossoverType type = CrossoverType::Single) {
  auto crossover = ElementAt<CCrossover>(stake);
  crossover.direction = direction;
  crossover.type = type;
  return crossover;
}

// The type stays Single, the default of CrossoverAt; only the two ends are replaced.
inline CCrossover CrossoverBetween(CrossoverEnd start, CrossoverEnd end, double stake, CrossoverDirection direction) {
  CCrossover crossover = CrossoverAt(stake, direction);
  crossover.start = std::move(start);
  crossover.end = std::move(end);
  return crossover;
}

inline const CrossoverEnd kOnRightLine{.line = LinePosition::Right}, kOnLeftLine{.line = LinePosition::Left};
// Found by its code, not by a pointer, so the end can be described before the siding is added to a
// route.
inline CrossoverEnd OnSiding(IntersectType join, std::string code = "TC") {
  return {.line = LinePosition::StopLine, .join = join, .lineCode = std::move(code), .arcRadius = 200};
}
