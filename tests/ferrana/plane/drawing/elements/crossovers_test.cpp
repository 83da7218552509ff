/*
 * Draws crossovers between the two main lines and sidings, and checks the track, its labels and
 * whether the joints with sidings close. Draw puts one crossover into the fixture's route and
 * updates it; TrackOf then gives the drawn polyline, on which ExpectSmooth, RadiiOf and AngleAt
 * measure. Tests of attached sidings go on to call the redraw functions, which move the siding to
 * an edited crossover or the crossover to an edited siding. Replaced routes, sidings and
 * crossovers need their entities erased first, since the layers are searched as a whole.
 */
#include "ferrana/cadutil/geometry.h"
#include "ferrana/elements/commands/track_redraw.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using enum CrossoverDirection;
using testing::ElementsAre;
using testing::IsEmpty;

// A turnout of 1 in 9, about 6.34°: crossing 5 m takes 45 m along the line.
const double kAlpha = std::atan(1.0 / 9);

class Crossovers : public PlanTest {
 protected:
  // As the route's only crossover.
  const CCrossover& Draw(CCrossover crossover) {
    // The ids of the drawn entities are held by the former crossover, so they must be erased
    // before it is replaced.
    for (CCrossover& former : route_.crossovers) former.EraseEntities();
    route_.crossovers = {std::move(crossover)};
    route_.UpdateRoute();
    return route_.crossovers[0];
  }

  static KdGeCurve TrackOf(const CCrossover& crossover) { return GetPolylineShape(crossover.firstLeg.trackId); }
  // Takes off the track itself. This holds for a single drawn track; scissors have two.
  static std::size_t BarCount() { return EntitiesOn("渡线").size() - 1; }

  static void ExpectSmooth(const KdGeCurve& track) {
    // The first and last vertices are left out, having a direction on one side alone.
    for (std::size_t i = 1; i + 1 < track.vertices().size(); ++i) {
      const double joint = *track.distAtParam(static_cast<double>(i));
      // Over these 2e-5 m an arc of R 200 turns by at most 1e-7, so a larger angle means a kink
      // and not the curve itself.
      EXPECT_LT(track.firstDerivAtDist(joint - 1e-5)->angleTo(*track.firstDerivAtDist(joint + 1e-5)), 1e-6) << i;
    }
  }

  static std::vector<long> RadiiOf(const KdGeCurve& track) {
    std::vector<long> radii;
    // ofSegment gives nothing for a straight segment, so the list holds the arcs in the order of
    // travel.
    for (std::size_t i = 1; i < track.vertices().size(); ++i)
      if (const auto arc = KdGeArc::ofSegment(track.vertices()[i - 1], track.vertices()[i].point))
        radii.push_back(std::lround(arc->radius));
    return radii;
  }

  // The sharp angle between a line and the track, at a point of both.
  static double AngleAt(const KdGePoint3d& point, const KdGeCurve& track, const KdGeCurve& line) {
    const auto along = track.firstDerivAt(point), other = line.firstDerivAt(point);
    // NAN stands for a point at which one of the curves has no direction. EXPECT_NEAR fails on it,
    // so a track that misses the line cannot pass as an angle of 0.
    return along && other ? std::asin(std::abs(along->cross(*other).z)) : NAN;
  }

  CPlaneRoute route_ = StraightDoubleRoute(2000, 5);
};

TEST_F(Crossovers, ASingleOneRunsNineAlongForOneAcross) {
  const struct {
    CrossoverEnd start, end;
    CrossoverDirection direction;
    double endX, endY;
  } cases[] = {{kOnRightLine, kOnLeftLine, ForwardLeft, 545, 5},
               {kOnRightLine, kOnLeftLine, BackwardLeft, 455, 5},
               {kOnLeftLine, kOnRightLine, ForwardRight, 545, 0},
               {kOnLeftLine, kOnRightLine, BackwardRight, 455, 0}};
  for (const auto& [start, end, direction, endX, endY] : cases) {
    const CCrossover& crossover = Draw(CrossoverBetween(start, end, 500, direction));
    // The lines lie at y = 0 and y = 5, so the start is at 5 - endY.
    EXPECT_THAT(crossover.position, IsAt(500, 5 - endY));
    EXPECT_THAT(TrackOf(crossover).endPoint(), IsAt(endX, endY));
    EXPECT_NEAR(crossover.firstLeg.span, std::hypot(45, 5), 1e-9);
    EXPECT_EQ(crossover.firstLeg.endStake, endX);
    EXPECT_EQ(BarCount(), 2);
    EXPECT_TRUE(route_.CheckCrossovers());

    // The labels lie beyond the ends, and outside the two lines.
    const auto leaders = EntitiesOn<KdDbLine>("渡线文字");
    ASSERT_EQ(leaders.size(), 4);
    const KdGeVector3d run = crossover.firstLeg.endPoint - crossover.position;
    // Leaders 0 and 2 are taken for the start and the end. Comparing signs with the run of the
    // track covers the four directions: the one at the start must point back and to the near side,
    // the one at the end onwards and to the far side.
    const KdGeVector3d atStart = leaders[0]->end - leaders[0]->start, atEnd = leaders[2]->end - leaders[2]->start;
    EXPECT_TRUE(atStart.x * run.x < 0 && atStart.y * run.y < 0 && atEnd.x * run.x > 0 && atEnd.y * run.y > 0);
  }
}

TEST_F(Crossovers, ScissorsHaveAMirroredSecondLeg) {
  const CCrossover& scissors = Draw(CrossoverAt(500, BackwardLeft, CrossoverType::Scissors));
  EXPECT_THAT(scissors.firstLeg.endPoint, IsAt(455, 5));
  // The second leg starts opposite the first, at the same chainage, and runs the same way along
  // the line, to (455, 0).
  EXPECT_THAT(scissors.secondLeg.startPoint, IsAt(500, 5));
  EXPECT_THAT(GetPolylineShape(scissors.secondLeg.trackId).endPoint(), IsAt(455, 0));
  EXPECT_EQ(scissors.direction, BackwardLeft);
  EXPECT_EQ(scissors.start.line, LinePosition::Right);
}

TEST_F(Crossovers, ACurveIsTangentToItsSidingAndToTheStraightAlsoBesideACurvedLine) {
  const CrossoverEnd curve = OnSiding(IntersectType::Curve);
  const struct {
    Side side;
    CrossoverEnd start, end;
    CrossoverDirection direction;
  } cases[] = {{Side::Right, kOnRightLine, curve, ForwardRight}, {Side::Right, kOnRightLine, curve, BackwardRight},
               {Side::Left, kOnRightLine, curve, ForwardLeft},   {Side::Left, kOnRightLine, curve, BackwardLeft},
               {Side::Right, curve, kOnRightLine, ForwardLeft},  {Side::Right, curve, kOnRightLine, BackwardLeft},
               {Side::Left, curve, kOnRightLine, ForwardRight},  {Side::Left, curve, kOnRightLine, BackwardRight}};
  // The survey coordinates are there for both bends. With 0 the route is straight, and with 600
  // the crossover lies within the curve of R 3000.
  for (const double bend : {0, 600}) {
    route_.RemoveAll();
    route_ = RouteThrough({{4e7, 3e6}, {4e7 + 1000, 3e6, 3000, 0, 0}, {4e7 + 2000, 3e6 + bend}});
    for (const auto& [side, start, end, direction] : cases) {
      SCOPED_TRACE(testing::Message() << bend << " " << static_cast<int>(direction) << IsMainLine(start.line));
      route_.stopLines = {SidingAlong(880, 1080, side)};
      const KdGeCurve track = TrackOf(Draw(CrossoverBetween(start, end, 1000, direction)));
      const KdGeCurve siding = GetPolylineShape(route_.stopLines[0].lineId);
      // The shape has been read by now. The next case replaces the siding, and with it the ids
      // needed to erase this drawing.
      route_.stopLines[0].EraseEntities();

      ExpectSmooth(track);
      EXPECT_THAT(RadiiOf(track), ElementsAre(200));
      EXPECT_NEAR(AngleAt(IsMainLine(start.line) ? track.endPoint() : track.startPoint(), track, siding), 0, 1e-7);
      const double atTurnout =
          AngleAt(IsMainLine(start.line) ? track.startPoint() : track.endPoint(), track, route_.right.centreLine);
      // Beside the curve the angle may differ by 0.04, the turn of 120 m of line at R 3000.
      EXPECT_NEAR(atTurnout, kAlpha, bend == 0 ? 1e-7 : 0.04);
      // The turnout has a bar, while the end that joins the siding as a curve has none.
      EXPECT_EQ(BarCount(), 1);
    }
  }
}

TEST_F(Crossovers, ASidingThatIsAttachedToACurveRunsOnWithoutAMark) {
  // At 900 m the chainage jumps back to 400, so the values from 400 to 900 occur twice.
  route_.fieldChains = FieldChains({{900, 400}});
  // The joint's chainage occurs twice, and is rounded up for the one and down for the other.
  for (const double stake : {500.0, 500.00005}) {
    route_.stopLines = {SidingAlong(300, 1000, Side::Right)};
    CCrossover design = CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Curve), stake, ForwardRight);
    // Mark 1 takes the second 500, which is 1000 m along the line.
    design.stakeMark = 1;
    const KdGePoint3d joint = Draw(design).firstLeg.endPoint;
    // The order matters: the siding is first moved to the joint, then drawn there, and then the
    // types of its ends are worked out from the new position.
    route_.AttachCrossoversToAssistLines();
    route_.DrawAssistLines(ElementDrawMode::Edited);
    route_.UpdateAssistLineEndTypes();

    EXPECT_THAT(route_.stopLines[0].startPoint, IsAt(joint.x, joint.y));
    EXPECT_EQ(route_.stopLines[0].startType, AssistLineEndType::None);
    EXPECT_TRUE(route_.CheckCrossovers());
  }

  // The crossover follows the siding, also when that leaves it on the other side of the chain.
  route_.stopLines[0].stake = 420;
  route_.UpdateCrossoverStakes();
  route_.DrawCrossovers(ElementDrawMode::Edited);
  // Chainage 420 after the jump is at x = 920. The joint lies 45 + 200 tan(α / 2) = 56.1 m beyond
  // the start, so the crossover now begins near 863.9, before the jump.
  EXPECT_THAT(route_.crossovers[0].firstLeg.endPoint, IsAt(920, -5));
}

TEST_F(Crossovers, AJointClosesAlsoBesideACurveWhicheverTrackWasEdited) {
  const CrossoverEnd curve = OnSiding(IntersectType::Curve);
  const struct {
    CrossoverEnd start, end;
    double stake;
    CrossoverDirection direction;
    bool atSidingStart;
  } cases[] = {{kOnRightLine, curve, 850, ForwardRight, true},
               {kOnRightLine, curve, 1150, BackwardRight, false},
               {kOnLeftLine, curve, 870, ForwardRight, true},
               {curve, kOnRightLine, 910, BackwardLeft, true},
               {curve, kOnRightLine, 1090, ForwardLeft, false}};
  for (const double bend : {600, -600}) {
    for (const auto& [start, end, stake, direction, atSidingStart] : cases) {
      SCOPED_TRACE(testing::Message() << bend << " " << stake);
      route_.RemoveAll();
      route_ = RouteThrough({{4e7, 3e6}, {4e7 + 1000, 3e6, 3000, 0, 0}, {4e7 + 2000, 3e6 + bend}});
      route_.CreateLeftLine({});
      route_.left.nodes[1] = {.position = route_.left.nodes[1].position, .radius = 3000, .l1 = 0, .l2 = 0};
      // Gives the left line a chainage of its own: 870 on it is 800 m from its start.
      route_.left.startStake = 70;
      route_.stopLines = {SidingAlong(900, 1100, Side::Right)};
      // These references are used across both redraws, so they read the new state as long as the
      // route's vectors keep their elements in place.
      const CrossoverLeg& leg = Draw(CrossoverBetween(start, end, stake, direction)).firstLeg;
      CAssistLine& siding = route_.stopLines[0];
      const KdGePoint3d& joint = IsMainLine(start.line) ? leg.endPoint : leg.startPoint;
      const KdGePoint3d& sidingEnd = atSidingStart ? siding.startPoint : siding.endPoint;
      const AssistLineEndType& mark = atSidingStart ? siding.startType : siding.endType;

      // After an edit of the crossover the siding gives way: its end moves to the joint, and the
      // crossover keeps its chainage.
      RedrawAfterCrossoverChange(route_);
      EXPECT_LT(joint.distanceTo(sidingEnd), 2e-4);
      EXPECT_EQ(mark, AssistLineEndType::None);
      EXPECT_EQ(route_.crossovers[0].stake, stake);

      (atSidingStart ? siding.stake : siding.endStake) += 20;
      RedrawAfterAssistLineChange(route_);
      route_.UpdateRoute();
      EXPECT_LT(joint.distanceTo(sidingEnd), 2e-4);
      EXPECT_EQ(mark, AssistLineEndType::None);
      EXPECT_TRUE(route_.CheckCrossovers());
    }
  }
}

TEST_F(Crossovers, AJointThatCannotCloseDoesNotSendTheSidingAway) {
  // Inside this curve the two tracks meet at so flat an angle that each move of the siding calls for a larger one back.
  route_ = RouteThrough({{0, 0}, {1000, 0, 2000, 0, 0}, {2000, -900}});
  route_.stopLines = {SidingAlong(900, 1100, Side::Right)};
  Draw(CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Curve), 840, ForwardRight));
  // The copy is attached a single time, to give the siding's chainage after one step. The redraw
  // has to stop at that value and not go on moving the siding.
  CPlaneRoute once = route_;
  once.AttachCrossoversToAssistLines();
  const std::size_t tracks = EntitiesOn("渡线").size();

  RedrawAfterCrossoverChange(route_);
  EXPECT_EQ(route_.stopLines[0].stake, once.stopLines[0].stake);
  // Equal counts show that the redraw left no earlier track or siding behind.
  EXPECT_EQ(EntitiesOn("渡线").size(), tracks);
  EXPECT_EQ(EntitiesOn("停车线").size(), route_.stopLines[0].drawnIds.size());
}

TEST_F(Crossovers, TurnoutsJoinSidingsByAStraightAlsoBeyondTheirEnds) {
  route_.stopLines = {SidingAlong(400, 520, Side::Right), SidingAlong(600, 700, Side::Right, "far")};
  route_.stopLines[1].distance = 12;
  const CrossoverEnd near = OnSiding(IntersectType::Turnout), far = OnSiding(IntersectType::Turnout, "far");

  // The siding ends at 520 and the joint is at 545. The second call starts beyond that end and
  // crosses from -5 to 5, which takes 90 m: 530 + 90 = 620. The third crosses 7 m to the siding at
  // 12 m, and 500 + 63 = 563 lies before that siding starts.
  EXPECT_THAT(Draw(CrossoverBetween(kOnRightLine, near, 500, ForwardRight)).firstLeg.endPoint, IsAt(545, -5));
  EXPECT_THAT(Draw(CrossoverBetween(near, kOnLeftLine, 530, ForwardLeft)).firstLeg.endPoint, IsAt(620, 5));
  EXPECT_THAT(Draw(CrossoverBetween(near, far, 500, ForwardRight)).firstLeg.endPoint, IsAt(563, -12));
}

TEST_F(Crossovers, AShortenedOneIsASmoothReverseCurveBetweenTwoTurnouts) {
  route_ = StraightDoubleRoute(2000, 15);
  for (const CrossoverDirection direction : {ForwardLeft, BackwardLeft, ForwardRight, BackwardRight}) {
    const bool fromRight = direction == ForwardLeft || direction == BackwardLeft;
    CCrossover design = CrossoverAt(500, direction, CrossoverType::Shortened);
    // The ends are swapped for the directions to the right, so that the track starts on the left
    // line and runs towards the other one.
    if (!fromRight) std::swap(design.start, design.end);
    design.secondRadius = 300;
    const KdGeCurve track = TrackOf(Draw(design));

    ExpectSmooth(track);
    EXPECT_THAT(RadiiOf(track), ElementsAre(250, 300));
    // Vertices 2 and 3 bound the straight between the two arcs.
    EXPECT_NEAR(*track.distAtParam(3) - *track.distAtParam(2), 20, 1e-9);
    EXPECT_NEAR(AngleAt(track.endPoint(), track, (fromRight ? route_.left : route_.right).centreLine), kAlpha, 1e-9);
    // A plain crossover would need 15 × 9 = 135 m along the line, and this one must take less.
    EXPECT_LT(std::abs(track.endPoint().x - 500), 15 * 9);
    EXPECT_EQ(track.endPoint().x > 500, IsForward(direction));
    EXPECT_TRUE(FindText("渡线文字", "R-250") && FindText("渡线文字", "R-300"));
  }
}

TEST_F(Crossovers, AShortenedOneWithoutRoomForItsArcsIsStraightAndSaysSoOnce) {
  const KdGeCurve track = TrackOf(Draw(CrossoverAt(500, ForwardLeft, CrossoverType::Shortened)));
  // A second update with the same design must not print the message again.
  route_.UpdateRoute();
  EXPECT_THAT(DensifyPolyline(track), ElementsAre(IsAt(500, 0), IsAt(545, 5)));
  EXPECT_EQ(Printed(), "\n里程0+500.000处线间距不足，缩短渡线按直线绘制，请减小夹直线长！");
}

TEST_F(Crossovers, OneThatMissesItsEndLineIsABareStraightThatFailsTheCheck) {
  CCrossover away = CrossoverAt(500, ForwardRight);
  // There is no line to the right of the right line, so the track has the length given here: √(18²
  // + 2²) at 1 in 9 ends at (518, -2).
  away.firstLeg.span = std::hypot(18, 2);
  EXPECT_THAT(TrackOf(Draw(away)).endPoint(), IsAt(518, -2));
  // Just the track is drawn, without bars or labels.
  EXPECT_EQ(route_.crossovers[0].drawnIds.size(), 1);
  EXPECT_FALSE(route_.CheckCrossovers());
}

TEST_F(Crossovers, OneThatCannotBeMadeIsNotDrawnAndKeepsItsChainage) {
  route_.stopLines = {SidingAlong(400, 600, Side::Right)};
  std::vector<CCrossover> cases(5, CrossoverAt(500, ForwardLeft, CrossoverType::Shortened));
  // At 1 in 9, 200 m of straight crosses 22.1 m, and the lines are 5 m apart.
  cases[0].firstLength = 200;  // the straight alone crosses more than the spacing
  cases[1].radius = cases[1].secondRadius = 0;
  cases[2].turnoutNumber = "";
  cases[3].start = OnSiding(IntersectType::Turnout);
  // Past the end of the line, which is 2000 m long.
  cases[4].stake = 2500;
  const CrossoverLeg lastDrawn = Draw(CrossoverAt(500)).firstLeg;
  for (CCrossover& design : cases) {
    // Each design carries the leg of a crossover that could be drawn, so the check must fail on
    // the design itself and not accept a leg left from before.
    design.firstLeg = lastDrawn;
    Draw(design);
    EXPECT_FALSE(route_.CheckCrossovers());
    route_.UpdateRoute();
    EXPECT_THAT(route_.crossovers[0].drawnIds, IsEmpty());
    EXPECT_EQ(route_.crossovers[0].stake, design.stake);
  }
}

}  // namespace
