/*
 * Tests how the stop lines and crossovers of a route are kept in step: codes, joints, end types
 * and the check for loose ends. A crossover end names its line by code, so renaming a line must
 * carry the crossovers along. Where the two do not meet, one call moves the line to the crossover
 * and another moves the crossover to the line; the fixture's single stop line on a straight route
 * keeps both answers easy to work out.
 */
#include "ferrana/cadutil/pen.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

// A stop line "TC" from 600 to 800, 5 m to the left of a straight route.
class AssistLines : public PlanTest {
 protected:
  AssistLines() {
    CAssistLine& line = route_.stopLines.emplace_back();
    line.code = "TC";
    line.stake = 600;
    line.endStake = 800;
    line.startPoint = {600, 5};
    line.endPoint = {800, 5};
    line.lineId = Pen().Polyline({line.startPoint, line.endPoint});
  }

  // Drawn straight. The end that is off the right line joins the stop line by a curve.
  CCrossover& AddCrossover(const KdGePoint3d& from, const KdGePoint3d& to) {
    const auto endAt = [](const KdGePoint3d& point) {
      return point.y == 0 ? CrossoverEnd{LinePosition::Right}
                          : CrossoverEnd{LinePosition::StopLine, IntersectType::Curve, "TC"};
    };
    CCrossover& crossover = route_.crossovers.emplace_back();
    crossover.stake = from.x;
    crossover.direction = to.x > from.x ? CrossoverDirection::ForwardLeft : CrossoverDirection::BackwardRight;
    crossover.start = endAt(from);
    crossover.end = endAt(to);
    crossover.firstLeg = {.startPoint = from, .endPoint = to, .trackId = Pen().Polyline({from, to})};
    return crossover;
  }

  CPlaneRoute route_ = StraightRoute(2000);
};

}  // namespace

TEST_F(AssistLines, AnAutomaticCodeIsUniqueAndTheCrossoversFollowIt) {
  AddCrossover({555, 0}, {600, 5});
  route_.stopLines.resize(3, route_.stopLines[0]);
  // The three lines share one code and one lineId. They end as TC600左5, the same with _1, and the
  // same with _1_1, and a second round must leave these alone. The lookup by id then gives the
  // last of the three.
  for (int round = 0; round < 2; ++round)
    for (auto& line : route_.stopLines) route_.MakeAssistLineCode(line);

  EXPECT_EQ(route_.FindAssistLineByCode("TC600左5_1_1"), &route_.stopLines[2]);
  EXPECT_EQ(route_.GetAssistLineCodeById(route_.stopLines[0].lineId), "TC600左5_1_1");
  EXPECT_EQ(route_.crossovers[0].end.lineCode, "TC600左5");

  CAssistLine& turnBack = route_.turnBackLines.emplace_back();
  turnBack.type = LinePosition::TurnBackLine;
  turnBack.side = Side::Right;
  route_.MakeAssistLineCode(turnBack);
  EXPECT_EQ(turnBack.code, "ZF0右5");
  // The new line's old code was empty, and so is that of an end on the right line. Renaming must
  // not take the two for a match.
  EXPECT_EQ(route_.crossovers[0].start.lineCode, "");
}

TEST_F(AssistLines, ACurveJointMovesTheLineOrTheCrossover) {
  const struct {
    KdGePoint3d from, to;
    double lineStart, lineEnd;  // when the line follows
    double crossoverStake;      // when the crossover follows
  } cases[] = {
      {{500, 0}, {545, 5}, 545, 800, 555},
      {{900, 0}, {855, 5}, 600, 855, 845},
      {{820, 5}, {865, 0}, 600, 820, 800},
      {{580, 5}, {535, 0}, 580, 800, 600},
  };
  for (const auto& [from, to, lineStart, lineEnd, crossoverStake] : cases) {
    route_.crossovers.clear();
    CCrossover& crossover = AddCrossover(from, to);
    // Each call works on its own copy, so the stop line is still at 600 to 800 for the next case.
    // The first crossover is 45 m long: either the line start moves to 545, or the crossover start
    // moves to 600 - 45 = 555.
    CPlaneRoute attached = route_, placed = route_;
    attached.AttachCrossoversToAssistLines();
    EXPECT_EQ(std::tie(attached.stopLines[0].stake, attached.stopLines[0].endStake), std::tie(lineStart, lineEnd));
    placed.UpdateCrossoverStakes();
    EXPECT_EQ(placed.crossovers[0].stake, crossoverStake);

    crossover.start.join = crossover.end.join = IntersectType::Turnout;
    route_.AttachCrossoversToAssistLines();
    route_.UpdateCrossoverStakes();
    EXPECT_EQ(std::tie(route_.stopLines[0].stake, route_.stopLines[0].endStake, crossover.stake),
              std::tuple(600, 800, from.x));
  }
}

TEST_F(AssistLines, TheEndsTakeTheirTypeFromTheCrossovers) {
  const CAssistLine& line = route_.stopLines[0];
  AddCrossover({555, 0}, {600, 5});
  route_.UpdateAssistLineEndTypes();
  EXPECT_EQ(std::tie(line.startType, line.endType), std::tuple(AssistLineEndType::None, AssistLineEndType::BufferStop));

  // This track rises 10 m over 90, so halfway it passes through (800, 5), the very end of the stop
  // line.
  AddCrossover({755, 0}, {845, 10});
  route_.UpdateAssistLineEndTypes();
  EXPECT_EQ(line.endType, AssistLineEndType::Turnout);
}

TEST_F(AssistLines, TheCheckNamesEachCrossoverWithALooseEnd) {
  AddCrossover({655, 0}, {700, 5});
  EXPECT_TRUE(route_.CheckCrossovers());

  AddCrossover({100, 0}, {145, 5}).code = "D2";
  CCrossover& scissors = AddCrossover({700, 0}, {745, 5});
  scissors.code = "D3";
  scissors.type = CrossoverType::Scissors;
  // The first leg meets both lines, so it is this start, 9 m off the right line, that gets D3
  // named.
  scissors.secondLeg.startPoint = {700, 9};
  EXPECT_FALSE(route_.CheckCrossovers());
  EXPECT_EQ(Printed(), "\n编号为D2里程为100的渡线绘制错误！\n编号为D3里程为700的渡线绘制错误！");
}
