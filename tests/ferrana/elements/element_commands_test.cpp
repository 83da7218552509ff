// The commands of stations, bridges, crossovers, sidings and broken chains, and their list managers, as a user at the
// window meets them. Unless a test says otherwise the right line is the X axis, and the left line lies at y = 15.
#include <fmt/format.h>

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/geometry.h"
#include "ferrana/elements/tools/offset_points.h"
#include "ferrana/elements/tools/stake_additions.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/input.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/ferrana/support/filing.h"
#include "tests/support/drawings.h"

namespace {

using testing::HasSubstr;
using enum CrossoverDirection;
using Stakes = std::vector<double>;

// Of a No. 9 turnout's curve of radius 250: R tan(α / 2).
const double kTangentLength = 250 * std::tan(std::atan(1 / 9.) / 2);

// The stakes come out in list order, so comparing the result with an expected list checks the
// sorting as well as the values.
Stakes StakesOf(const auto& elements) {
  Stakes stakes;
  for (const CSection& element : elements) stakes.push_back(element.stake);
  return stakes;
}

// A chain names the chainage at which the count breaks and the one with which it goes on. With
// {2800, 2810} the point at x = 2850 has chainage 2860.
CPlaneRoute DoubleTrack(const std::vector<ChainAt>& chains = {}) { return StraightDoubleRoute(3000, 15, chains); }

// One element of each kind.
CPlaneRoute FurnishedRoute() {
  CPlaneRoute route = DoubleTrack({{2800, 2810}});
  route.platforms = {ElementAt<CPlatform>(300, "东门")};
  route.bridges = {BridgeOver(500, 600)};
  route.crossovers = {CrossoverAt(720)};
  route.stopLines = {SidingAlong(1000, 1200, Side::Right)};
  route.turnBackLines = {SidingAlong(1400, 1600, Side::Right, "ZF")};
  route.turnBackLines[0].type = LinePosition::TurnBackLine;
  route.contacts = {ElementAt<CContact>(1850, "通道")};
  return route;
}

class ElementCommands : public FerranaTest {
 protected:
  // Starts a command and answers its pick, in a view that is close enough to tell the tracks apart.
  std::string Pick(const std::string& command, const KdGePoint3d& at, const std::string& rest = {}) {
    Play(fmt::format("ZOOM\nW\n{},{}\n{},{}", at.x - 5, at.y - 5, at.x + 5, at.y + 5));
    return Play(fmt::format("{}\n{},{}\n{}", command, at.x, at.y, rest));
  }

  // A point on the first curve that was drawn for the element.
  static KdGePoint3d On(const CSection& element) {
    for (const KdDbEntity* entity : kddbWorkingDatabase()->modelSpace().entities())
      if (const auto* curve = dynamic_cast<const KdDbCurve*>(entity); curve && element.OwnsEntity(entity->objectId()))
        return *curve->geometry().pointAtDist(curve->geometry().length() * 0.37);
    // ADD_FAILURE does not end the test: the caller goes on with a default point, so later
    // failures in the same test may only follow from this one.
    ADD_FAILURE() << "nothing is drawn at " << element.stake;
    return {};
  }

  // The plane data with the ids that it holds, and the entities with their layers.
  std::string State() const {
    // Equal states mean equal data, and equal handles and layers in the same order. An entity that
    // is erased and drawn again under a new handle shows as a change, but the shapes of entities
    // are not compared.
    std::string state = BytesOf(*CPlaneDataSvr(OpenMode::Read), &Drawing());
    for (const KdDbEntity* entity : Drawing().modelSpace().entities())
      state += fmt::format(" {} {}", entity->objectId().handle(), entity->layer);
    return state;
  }

  // The ids held in the data must survive the trip through the DXF file, or the states differ. The
  // bar is shown again for the commands that follow. Comparing inside EXPECT_TRUE keeps two long
  // byte strings out of a failure message.
  void SaveAndReopen() {
    const std::string saved = State();
    Play("SAVEAS\n@file line.dxf\nCLOSE\nOPEN\n@file line.dxf\nShowPlaneLineBar");
    EXPECT_TRUE(State() == saved);
  }

  void SeparateFieldChains() {
    // The lock is declared first and so outlives the temporary that opens the settings for
    // writing, which is gone at the end of its statement.
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    CPlaneConfigSvr(OpenMode::Write)->separateFieldChains = true;
  }
};

TEST_F(ElementCommands, StationsAreAddedMovedEditedAndDeleted) {
  StartWith(DoubleTrack());
  const std::size_t bare = EntityCount();
  // The chainages are given in the order 2000, 400, 1000 and must be stored rising. The second
  // comes from a point picked through button 192 and not from field 105.
  Play("AddPlatform\n@set 105 2000\n@set 107 西门\n@click 1");
  Play("AddPlatform\n@set 107 东门\n@click 192\n400,0\n@click 1");
  Play("AddPlatform\n@set 105 1000\n@set 107 钟楼\n@click 1");
  EXPECT_EQ(StakesOf(StoredRoute().platforms), (Stakes{400, 1000, 2000}));
  EXPECT_EQ(StoredRoute().platforms[0].length, 140);
  SaveAndReopen();

  EXPECT_THAT(Pick("MovePlatform", On(StoredRoute().platforms[0]), "450,1"), HasSubstr("车站不在此线路上！"));
  EXPECT_EQ(StoredRoute().platforms[0].stake, 400);
  // The move carries the station past both others, so its index in the list must change from 0 to
  // 2.
  Pick("MovePlatform", On(StoredRoute().platforms[0]), "2500.25,0");
  EXPECT_EQ(StakesOf(StoredRoute().platforms), (Stakes{1000, 2000, 2500.25}));
  EXPECT_THAT(StoredRoute().platforms[2].position, IsAt(2500.25, 0));

  Pick("DelPlatform", On(StoredRoute().platforms[1]));
  EXPECT_EQ(StakesOf(StoredRoute().platforms), (Stakes{1000, 2500.25}));
  for (const char* layer : {"车站名称", "车站间距"})
    for (const std::string& text : TextsOn(layer)) EXPECT_EQ(text.find("西门"), std::string::npos) << text;

  // Two stations are left and only row 0 is chosen, yet one click on 119 must clear the whole
  // list, and the drawing with it.
  Play("PlatformMng\n@row 113 0\n@click 119\n@click 1");
  EXPECT_EQ(EntityCount(), bare);
}

TEST_F(ElementCommands, BridgesAreAddedToThePanelsRouteAndDeletedFromAny) {
  StartWith(DoubleTrack());
  StartWith(RouteThrough({{0, 500}, {3000, 500}}), 1);
  const std::size_t bare = EntityCount();
  // Route 1 was started last, and the bridge must land there and not in route 0. Field 117 takes
  // the bridge's start, which becomes its stake, and 108 its end.
  Play("AddBridge\n@set 117 1200\n@set 108 1300\n@set 107 河桥\n@set 102 右线\n@click 1");
  EXPECT_TRUE(StoredRoute(0).bridges.empty());
  SaveAndReopen();

  ASSERT_EQ(StakesOf(StoredRoute(1).bridges), Stakes{1200});
  Pick("DelBridge", On(StoredRoute(1).bridges[0]));
  EXPECT_TRUE(StoredRoute(1).bridges.empty());
  EXPECT_EQ(EntityCount(), bare);
}

TEST_F(ElementCommands, NewFieldChainsAreSortedAndRecountTheElements) {
  CPlaneRoute route = DoubleTrack();
  route.platforms = {ElementAt<CPlatform>(2500, "西门")};
  StartWith(route);
  // The farther chain is entered first. The station stays at its point 2500 m along the line: the
  // chain at 2000 adds 10 to its chainage and the one at 1000 adds 5, which makes 2515.
  Play(
      "AddBrokenChain\n@set 121 2000\n@set 122 2010\n@click 1\nAddBrokenChain\n@set 121 1000\n@set 122 1005\n@click 1");
  SaveAndReopen();
  EXPECT_EQ(StakesOf(StoredRoute().fieldChains), (Stakes{1000, 2000}));
  EXPECT_EQ(StoredRoute().platforms[0].stake, 2515);
}

TEST_F(ElementCommands, ACrossoverLeadsTheWayItWasDragged) {
  StartWith(DoubleTrack());
  // The dragged end only chooses the line and the way, and the turnout angle gives the real end.
  // The first case drags to x = 300 but ends at 234.5 + 135 = 369.5; the second drags back by 10
  // and ends at 700 - 135 = 565. Straight across, as in the last case, counts as forward.
  const struct {
    const char *command, *start, *end;
    CrossoverType type;
    CrossoverDirection direction;
    double endX, endY;  // a No. 9 turnout crosses 15 m in 135 m
  } cases[] = {
      {"AddSingleCrossover", "234.5,0", "300,15", CrossoverType::Single, ForwardLeft, 369.5, 15},
      {"AddSingleCrossover", "700,0", "690,15", CrossoverType::Single, BackwardLeft, 565, 15},
      {"AddCrossCrossover", "1000,15", "1100,0", CrossoverType::Scissors, ForwardRight, 1135, 0},
      {"AddSingleCrossover", "1500,15", "1400,0", CrossoverType::Single, BackwardRight, 1365, 0},
      {"AddSingleCrossover", "2000,0", "2000,15", CrossoverType::Single, ForwardLeft, 2135, 15},
  };
  for (const auto& [command, start, end, type, direction, endX, endY] : cases) {
    SCOPED_TRACE(start);
    Play(fmt::format("{}\n{}\n{}", command, start, end));
    const CCrossover added = StoredRoute().crossovers.back();
    EXPECT_EQ(added.type, type);
    EXPECT_EQ(added.direction, direction);
    EXPECT_THAT(added.firstLeg.endPoint, IsAt(endX, endY));
  }
  Play("AddShortenCrossover\n2500,0\n2600,15");
  SaveAndReopen();

  const CPlaneRoute route = StoredRoute();
  ASSERT_EQ(route.crossovers.size(), 6u);
  EXPECT_EQ(route.crossovers[0].code, "DX234.5");
  EXPECT_EQ(route.crossovers[5].type, CrossoverType::Shortened);
  EXPECT_TRUE(route.CheckCrossovers());
}

TEST_F(ElementCommands, TheCrossoverPreviewFollowsTheTurnoutAngleWithoutTheEndSnap) {
  StartWith(DoubleTrack());
  Play("ZOOM\nW\n400,-60\n700,60");
  int snapsWhileDragging = 0;
  KdGeCurve preview;
  // Being transparent, LOOK can run in the middle of the drag, while the preview is the last
  // entity in the model space. The lambda holds references to this test's locals, so the group
  // must be removed before they go out of scope.
  kdedCommandStack().addCommand({"test", "LOOK", "LOOK", KdCommandFlag::Transparent, [&] {
                                   snapsWhileDragging = *kdedGetVar("osmode");
                                   preview = GetPolylineShape(Drawing().modelSpace().entities().back()->objectId());
                                 }});
  kdedSetVar("osmode", KdSnap::End);
  // The cursor is 86 along and 46 across from the start, far steeper than 1 in 9. The preview ends
  // at the foot of the perpendicular from the cursor onto the turnout's direction: (86 * 9 + 46) /
  // 82 = 10 times (9, 1), so 90 along and 10 across.
  Play("AddSingleCrossover\n500,0\n@move 586,-46\n'LOOK\n@esc");
  kdedCommandStack().removeGroup("test");

  // During the drag the snap setting differs from the user's, and leaving with Esc must bring the
  // user's own back.
  EXPECT_EQ(snapsWhileDragging, 544);
  EXPECT_EQ(kdedGetVar("osmode"), KdSnap::End);
  ASSERT_FALSE(preview.isEmpty());
  EXPECT_THAT(preview.endPoint(), IsAt(590, -10, 0.5));
  kdedSetVar("osmode", KdSnap::End | KdSnap::Intersection | KdSnap::Nearest);
}

TEST_F(ElementCommands, ACrossoverFromTheLeftLineKeepsALeftLineChainage) {
  CPlaneRoute route = DoubleTrack();
  route.left.startStake = 10000;
  StartWith(route);
  const std::size_t bare = EntityCount();
  Play("AddSingleCrossover\n500,15\n600,0");
  EXPECT_EQ(StoredRoute().crossovers.at(0).stake, 10500);

  // The pick lies on the crossover, which has come down 5 m from y = 15 after 45 m. The new point
  // is 25 m off the left line, and the start must drop square onto that line at x = 800.
  Pick("MoveCrossover", {545, 10}, "800,40");
  EXPECT_EQ(StoredRoute().crossovers[0].stake, 10800);
  EXPECT_THAT(StoredRoute().crossovers[0].firstLeg.startPoint, IsAt(800, 15));

  Pick("DelCrossover", {845, 10});
  EXPECT_TRUE(StoredRoute().crossovers.empty());
  EXPECT_EQ(EntityCount(), bare);
}

// The chainages 700 to 1000 occur at x = 700 to 1000, and again at x = 1000 to 1300.
TEST_F(ElementCommands, ElementsLandWhereThePointIsWhenItsChainageOccursTwice) {
  CPlaneRoute route = DoubleTrack({{1000, 700}});
  route.platforms = {ElementAt<CPlatform>(300, "东门")};
  StartWith(route);
  // Both points have chainage 800, since 700 + (1100 - 1000) = 800. Only the position shows which
  // of the two places was kept.
  for (const double x : {1100, 800}) {
    Pick("MovePlatform", On(StoredRoute().platforms[0]), fmt::format("{},0", x));
    EXPECT_EQ(StoredRoute().platforms[0].stake, 800);
    EXPECT_THAT(StoredRoute().platforms[0].position, IsAt(x, 0));
  }

  // These picks lie beyond the break: the crossover starts at chainage 750 and the siding runs
  // from 720 to 980. Placed by the first occurrence of their chainages, they would land 300 m too
  // early.
  Play("AddSingleCrossover\n1050,0\n1100,15\nAddStopLine\n1020,-8\n1280,-8");
  EXPECT_THAT(StoredRoute().crossovers.at(0).firstLeg.startPoint, IsAt(1050, 0));
  EXPECT_THAT(StoredRoute().stopLines.at(0).startPoint, IsAt(1020, -8));
  EXPECT_THAT(StoredRoute().stopLines.at(0).endPoint, IsAt(1280, -8));
}

// An S-shaped double line, askew at survey coordinates, whose left line has chainages of its own. The chainages 750 to
// 850 occur twice, within the first curve, and the second curve has a short chain.
class OnACurvedLine : public ElementCommands {
 protected:
  void SetUp() override {
    ElementCommands::SetUp();
    // The third number is the radius. The line turns left first, where the left track is the inner
    // one with 885, and then right, where it is the outer one with 915, so the tracks stay about
    // 15 m apart.
    CPlaneRoute route = RouteThrough(Surveyed({{0, 0}, {800, 0, 900}, {1600, 600, 900}, {3000, 600}}),
                                     Surveyed({{0, 15}, {795, 15, 885}, {1595, 615, 915}, {3000, 615}}));
    route.left.startStake = 40;
    // At distance d the chainage is d up to 850, then d - 100, and from d = 1700 on d - 70. So 820
    // and 920 both read 820, and 1710 reads 1640.
    route.fieldChains = FieldChains({{850, 750}, {1600, 1630}});
    StartWith(route);
  }

  static std::vector<NodeAt> Surveyed(std::vector<NodeAt> points) {
    // Turning and shifting keep all lengths, so the radii need no change. Near 38 million a double
    // still resolves about 1e-8, far finer than the tolerance of IsNear.
    for (NodeAt& point : points) {
      const KdGeVector3d turned = KdGeVector3d{point.x, point.y}.rotated(2.2);
      point.x = 38'512'345.678 + turned.x;
      point.y = 3'387'654.321 + turned.y;
    }
    return points;
  }

  // The distance counts along the centre line from its start, whatever the chainages say, and must
  // lie on the line. A negative leftwards gives a point to the right.
  KdGePoint3d At(Side line, double distance, double leftwards = 0) {
    return GetOffsetPointAtDist(StoredRoute().Line(line).centreLine, distance, leftwards, Side::Left)->point;
  }
  // fmt writes the shortest text that reads back as the same double, so nothing is lost by typing
  // the point. The newline ends the answer and lets several be joined with +.
  static std::string Typed(const KdGePoint3d& point) { return fmt::format("{},{}\n", point.x, point.y); }
  static auto IsNear(const KdGePoint3d& point) { return IsAt(point.x, point.y, 3e-4); }

  // Renumbers all that lies beyond it.
  void AddEarlyChain() { Play("AddBrokenChain\n@set 121 60\n@set 122 67\n@click 1"); }

  // A straight, a transition, both places of the repeated chainages, and either side of the short chain.
  static constexpr double kDistances[] = {300, 500, 820, 920, 1690, 1710, 2600};
};

TEST_F(OnACurvedLine, StationsLandOnThePickedPoint) {
  Play("AddPlatform\n@set 107 东门\n@click 192\n" + Typed(At(Side::Right, 900)) + "@click 1");
  EXPECT_THAT(StoredRoute().platforms.at(0).position, IsNear(At(Side::Right, 900)));
  for (const double distance : kDistances) {
    Pick("MovePlatform", On(StoredRoute().platforms[0]), Typed(At(Side::Right, distance)));
    EXPECT_THAT(StoredRoute().platforms[0].position, IsNear(At(Side::Right, distance))) << distance;
  }
  EXPECT_NEAR(StoredRoute().platforms[0].stake, 2600 - 100 + 30, 1e-4);
}

TEST_F(OnACurvedLine, CrossoversStartOnThePickedPointAndStayThere) {
  std::vector<KdGePoint3d> starts;
  for (const Side line : {Side::Right, Side::Left}) {
    for (const double distance : kDistances) {
      starts.push_back(At(line, distance));
      Play("AddCrossCrossover\n" + Typed(starts.back()) + Typed(At(Opposite(line), distance + 20)));
    }
  }
  const auto expectStarts = [&] {
    const auto crossovers = StoredRoute().crossovers;
    // The fatal assertion leaves only the lambda, and it guards the indexing below. Comparing by
    // index also demands that the crossovers stay in the order of adding, since those of the left
    // line begin again at low chainages.
    ASSERT_EQ(crossovers.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
      EXPECT_THAT(crossovers[i].firstLeg.startPoint, IsNear(starts[i])) << i;
  };
  expectStarts();
  AddEarlyChain();
  SaveAndReopen();
  expectStarts();
}

TEST_F(OnACurvedLine, ASidingKeepsToItsCrossoverFromTheLeftLine) {
  // The second point is 9 m off, but the siding keeps the 5 m of the first. The crossover then has
  // 10 m to cross from the left line, so it runs 90 m and arrives at 160 + 90 = 250, the siding's
  // very start.
  Play("AddStopLine\n" + Typed(At(Side::Right, 250, 5)) + Typed(At(Side::Right, 450, 9)));
  Play("AddSingleCrossover\n" + Typed(At(Side::Left, 160)) + Typed(On(StoredRoute().stopLines.at(0))));
  // A join by curve cuts the siding back by the tangent length, about 13.85 m.
  Pick("IntersectByCurve", On(StoredRoute().crossovers.at(0)));
  EXPECT_THAT(StoredRoute().stopLines[0].startPoint, IsNear(At(Side::Right, 250 + kTangentLength, 5)));

  // The pick at 300 is nearer to the start, now at about 263.85, than to the end at 450, so the
  // start moves to 220 and the crossover's end must follow.
  Pick("ExtentAssistLine", At(Side::Right, 300, 5), Typed(At(Side::Right, 220)));
  AddEarlyChain();
  const CPlaneRoute route = StoredRoute();
  // The code dates from the laying and does not follow the start, which by now lies at 220 m with
  // chainage 227.
  EXPECT_EQ(route.stopLines[0].code, "TC250左5");
  EXPECT_THAT(route.stopLines[0].startPoint, IsNear(At(Side::Right, 220, 5)));
  EXPECT_THAT(route.crossovers[0].firstLeg.endPoint, IsNear(route.stopLines[0].startPoint));
  EXPECT_TRUE(route.CheckCrossovers());
}

TEST_F(OnACurvedLine, ASidingsEndThatIsNotDraggedStays) {
  // The ends at 700 m and 900 m have the chainages 700 and 800, and 800 occurs at two places. An
  // end that is found again by its chainage alone could jump back by 100 m.
  Play("AddTurnLine\n" + Typed(At(Side::Right, 700, -8)) + Typed(At(Side::Right, 900, -8)));
  const CAssistLine laid = StoredRoute().turnBackLines.at(0);
  EXPECT_THAT(laid.startPoint, IsNear(At(Side::Right, 700, -8)));
  // The picks lie on either side of the middle, so first the start and then the end is dragged,
  // each to where it already is. Neither may move.
  for (const double part : {0.2, 0.8})
    Pick("ExtentAssistLine", laid.startPoint + (laid.endPoint - laid.startPoint) * part,
         Typed(part < 0.5 ? laid.startPoint : laid.endPoint));
  EXPECT_THAT(StoredRoute().turnBackLines[0].startPoint, IsNear(laid.startPoint));
  EXPECT_THAT(StoredRoute().turnBackLines[0].endPoint, IsNear(laid.endPoint));
}

TEST_F(OnACurvedLine, HolesAndStepStakesComeBackToTheirPoints) {
  const CPlaneRoute route = StoredRoute();
  for (const double distance : kDistances) {
    std::vector<COffsetPoint> holes(1);
    // The offset begins at 0, so the -12 can only come from OffsetsFromPoints. Offsets count
    // positive to the right of the line.
    holes[0].SetOffset(At(Side::Right, distance, 12), 0);
    OffsetsFromPoints(route, holes);
    EXPECT_NEAR(holes[0].Offset(), -12, 1e-4) << distance;
    PointsFromOffsets(route, holes);
    EXPECT_THAT(holes[0].OffsetPoint(), IsNear(At(Side::Right, distance, 12))) << distance;
  }

  // The steps follow the distance along the line and not the chainage: past both breaks, the stake
  // at 1750 m reads 1680.
  auto stakes = GenerateStepStakes(route, {0, *route.GetRightEndStake(), 50}).value();
  ComputeStakePoints(route, stakes);
  const auto end = std::ranges::find(stakes, "终点", &CSection::name);
  ASSERT_EQ(stakes.end() - end, 9) << "the main points of two curves follow";
  EXPECT_THAT(end->position, IsNear(route.right.centreLine.endPoint()));
  for (int i = 0; i < end - stakes.begin(); ++i) EXPECT_THAT(stakes[i].position, IsNear(At(Side::Right, i * 50))) << i;
}

// A siding 7 m to the right of the right line, joined to it at both ends and to the left line, 15 m to the left. Ahead
// the line turns left, where a crossover that ran off the wrong way would meet it again, some 1.3 km on.
class ASidingBesideACurve : public ElementCommands {
 protected:
  void SetUp() override {
    ElementCommands::SetUp();
    CPlaneRoute route = RouteThrough({{0, 0}, {1500, 0, 600, 40, 40}, {2500, 1000}}, {{0, 15}, {1400, 15}});
    CAssistLine siding = SidingAlong(60, 320, Side::Right);
    siding.distance = 7;
    route.stopLines = {siding};
    // At 1 in 9 the first crossover runs back from 123 by 7 * 9 = 63 to the siding's start at 60.
    // The second leaves the siding's end at 320 and arrives at 383. The third has 15 + 7 = 22 m to
    // cross and runs back from 300 to 102.
    route.crossovers = {CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Turnout), 123, BackwardRight),
                        CrossoverBetween(OnSiding(IntersectType::Turnout), kOnRightLine, 320, ForwardLeft),
                        CrossoverBetween(kOnLeftLine, OnSiding(IntersectType::Turnout), 300, BackwardRight)};
    StartWith(route);
  }

  static std::vector<CrossoverDirection> Directions() {
    std::vector<CrossoverDirection> directions;
    for (const CCrossover& crossover : StoredRoute().crossovers) directions.push_back(crossover.direction);
    return directions;
  }
  // Of the first track of each crossover, which turns off at 1 in 9: 9.06 m for each metre across.
  static std::vector<double> Lengths() {
    std::vector<double> lengths;
    for (const CCrossover& crossover : StoredRoute().crossovers)
      lengths.push_back(crossover.firstLeg.startPoint.distanceTo(crossover.firstLeg.endPoint));
    return lengths;
  }
};

TEST_F(ASidingBesideACurve, TurnedToTheOtherSideTakesItsCrossoversAlong) {
  const double across = std::hypot(9, 1);
  EXPECT_THAT(Lengths(), testing::Pointwise(testing::DoubleNear(0.01), {7 * across, 7 * across, 22 * across}));
  EXPECT_THAT(Play("PlaneCheck"), HasSubstr("没有检查出错误"));

  Play("ZOOM\nW\n195,-12\n205,-2\n@dblclick 200,-7\n@set 218 左侧\n@click 确定");
  ASSERT_EQ(StoredRoute().stopLines.at(0).side, Side::Left);
  // Those from the right line now turn off to the left, and those from the siding to the right. The left line is
  // still on the siding's left.
  EXPECT_EQ(Directions(), (std::vector{BackwardLeft, ForwardRight, BackwardRight}));
  // The siding now lies 7 m to the left of the right line, so 15 - 7 = 8 m remain to the left line
  // instead of 22.
  EXPECT_THAT(Lengths(), testing::Pointwise(testing::DoubleNear(0.01), {7 * across, 7 * across, 8 * across}));
  EXPECT_THAT(Play("PlaneCheck"), HasSubstr("没有检查出错误"));
}

// As a list read from a file may do, without the editor.
TEST_F(ASidingBesideACurve, ACrossoverThatRunsOffTheWrongWayIsReported) {
  // Writing the side straight into the data leaves the directions of the crossovers as they were.
  // The second one still goes forward and left, now from a siding on the left, and so away from
  // the right line.
  CPlaneDataSvr(OpenMode::Write)->routes.at(0)->stopLines.at(0).side = Side::Left;
  Play("RefreshPlaneLine");
  // The crossover does find an end, where the line has turned across its way, so having an end
  // does not prove it right. Properly joined, it is about 63 m long.
  EXPECT_GT(Lengths()[1], 1000);
  const std::string printed = Play("PlaneCheck");
  EXPECT_THAT(printed, HasSubstr("里程为320的渡线绘制错误"));
  EXPECT_THAT(printed, testing::Not(HasSubstr("没有检查出错误")));
}

TEST_F(ElementCommands, ASidingLaidBackwardsIsJoinedAndClosedLikeAnyOther) {
  StartWith(DoubleTrack());
  // The siding runs from 900 back to 600, so the crossover, arriving at 555 + 45 = 600, meets its
  // stored end. The curve must cut back endPoint and leave startPoint alone.
  Play("AddStopLine\n900,5\n600,5\nAddSingleCrossover\n555,0\n610,5");
  Pick("IntersectByCurve", {573, 2});
  const CAssistLine siding = StoredRoute().stopLines.at(0);
  EXPECT_THAT(siding.startPoint, IsAt(900, 5));
  EXPECT_THAT(siding.endPoint, IsAt(600 + kTangentLength, 5));
  EXPECT_GT(GetPolylineShape(siding.startMarkId).startPoint().x, 900) << "the buffer stop's legs point outwards";
}

TEST_F(ElementCommands, SidingsAreLaidParallelAndStretchedAtTheNearerEnd) {
  StartWith(DoubleTrack());
  // The second point gives only the length. Its y of 77 or 0 gives way to the offset of the first
  // point, 5 left or 6.5 right, which also goes into the code.
  Play("AddStopLine\n600,5\n900,77\nAddTurnLine\n1200,-6.5\n1400,0");
  SaveAndReopen();
  EXPECT_EQ(StoredRoute().stopLines.at(0).code, "TC600左5");
  EXPECT_THAT(StoredRoute().stopLines[0].endPoint, IsAt(900, 5));
  EXPECT_EQ(StoredRoute().turnBackLines.at(0).code, "ZF1200右6.5");
  EXPECT_EQ(EntitiesOn("折返线").size(), 3u);

  // 750 is the exact middle of 600 to 900, and the tie goes to the start. In the next pick, 1310
  // is nearer to the end at 1400.
  Pick("ExtentAssistLine", {750, 5}, "550,-30");
  Pick("ExtentAssistLine", {1310, -6.5}, "1450,9");
  const CPlaneRoute route = StoredRoute();
  EXPECT_THAT(route.stopLines[0].startPoint, IsAt(550, 5));
  EXPECT_THAT(route.stopLines[0].endPoint, IsAt(900, 5));
  EXPECT_THAT(route.turnBackLines[0].startPoint, IsAt(1200, -6.5));
  EXPECT_THAT(route.turnBackLines[0].endPoint, IsAt(1450, -6.5));
}

TEST_F(ElementCommands, ASidingAndTheCrossoversThatJoinItByCurvesFollowEachOther) {
  StartWith(DoubleTrack());
  Play("AddStopLine\n600,5\n900,5\nAddSingleCrossover\n555,0\n610,5\nAddSingleCrossover\n900,5\n950,15");
  // This reads the stored route at each call and returns a copy, so it shows the siding as the
  // latest command left it.
  const auto siding = [] { return StoredRoute().stopLines.at(0); };
  EXPECT_EQ(StoredRoute().crossovers.at(0).end.lineCode, "TC600左5");
  EXPECT_EQ(StoredRoute().crossovers.at(1).start.lineCode, "TC600左5");

  Pick("IntersectByCurve", {573, 2});
  EXPECT_NEAR(siding().stake, 600 + kTangentLength, 1e-4);
  EXPECT_EQ(siding().startType, AssistLineEndType::None);
  // Here the crossover leads: from 455 it crosses 5 m in 45, and the siding's start follows to 500
  // plus the tangent length.
  Pick("MoveCrossover", {573, 2}, "455,0");
  EXPECT_NEAR(siding().stake, 500 + kTangentLength, 1e-4);
  // Now the siding leads: with its start at 400, the crossover must begin at 400 - 13.85 - 45,
  // about 341.15.
  Pick("ExtentAssistLine", {650, 5}, "400,5");
  EXPECT_NEAR(StoredRoute().crossovers[0].stake, 355 - kTangentLength, 2e-4);

  Pick("IntersectByCurve", {945, 10});
  EXPECT_EQ(StoredRoute().crossovers[1].start.join, IntersectType::Curve);
  // The dialog renames the siding and moves its end to 1000 at once. Crossovers know their siding
  // by its code, so the second one must take over the new code for its start to follow.
  Play("StopLineMng\n@row 113 0\n@click 116\n@set 130 存车\n@set 110 1000\n@click 1\n@click 1");
  SaveAndReopen();
  EXPECT_THAT(StoredRoute().crossovers[1].firstLeg.startPoint, IsAt(1000, 5));
  EXPECT_TRUE(StoredRoute().CheckCrossovers());

  // As a turnout again, the track leaves the siding at 1000 itself and needs 9 * 10 = 90 m to the
  // left line.
  Pick("IntersectByTurnout", On(StoredRoute().crossovers[1]));
  EXPECT_THAT(StoredRoute().crossovers[1].firstLeg.endPoint, IsAt(1090, 15));
  Pick("DelCrossover", {1045, 10});
  EXPECT_EQ(siding().endType, AssistLineEndType::BufferStop);
}

TEST_F(ElementCommands, ANewSidingMeetsTheCrossoversAsTheyAre) {
  StartWith(DoubleTrack());
  // The crossover comes first here, and 45 m from its start it is at y = 5, just where the siding
  // begins. The new siding must notice it and start with a turnout.
  Play("AddSingleCrossover\n500,0\n600,15\nAddTurnLine\n545,5\n800,5");
  EXPECT_EQ(StoredRoute().turnBackLines.at(0).startType, AssistLineEndType::Turnout);

  Play("AddStopLine\n1500,5\n1200,5\nAddSingleCrossover\n1300,5\n1350,15");
  EXPECT_THAT(StoredRoute().crossovers.at(1).firstLeg.endPoint, IsAt(1390, 15)) << "from a siding laid backwards";
}

TEST_F(ElementCommands, ACrossoverThatCannotBeDrawnLeavesItsSidingAlone) {
  CPlaneRoute route = FurnishedRoute();
  // Chainage 9000 is far beyond the 3000 m of the line, so this crossover has no place. Joined by
  // a curve, it would otherwise shift the siding's start from 1000 when OK redraws the list.
  route.crossovers = {CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Curve), 9000, ForwardRight)};
  StartWith(route);
  Play("CrossoverMng\n@click 1");
  EXPECT_EQ(StoredRoute().stopLines[0].stake, 1000);
}

TEST_F(ElementCommands, ASidingIsDeletedWithItsOwnCrossoversOnly) {
  CPlaneRoute route = FurnishedRoute();
  // An emptied code would equal that of a crossover end that names no siding, so a plain
  // comparison of codes could delete crossovers that belong elsewhere.
  route.turnBackLines[0].code.clear();
  route.crossovers.push_back(CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Turnout), 980, ForwardRight));
  route.crossovers.push_back(CrossoverBetween(OnSiding(IntersectType::Turnout), kOnRightLine, 1180, ForwardLeft));
  StartWith(route);

  Pick("DelAssistLine", {1510, -5});
  EXPECT_TRUE(StoredRoute().turnBackLines.empty());
  EXPECT_EQ(StoredRoute().crossovers.size(), 3u) << "an empty code names no line";
  Pick("DelAssistLine", {1110, -5});
  EXPECT_EQ(StakesOf(StoredRoute().crossovers), Stakes{720});
  EXPECT_EQ(EntitiesOn("渡线").size(), 3u);
  EXPECT_TRUE(EntitiesOn("停车线").empty() && EntitiesOn("折返线").empty());
}

TEST_F(ElementCommands, WhatIsRefusedOrGivenUpChangesNothing) {
  // This route is there for the case that ends at y = 500: a crossover may not lead from one route
  // to another.
  StartWith(RouteThrough({{0, 500}, {3000, 500}}), 1);
  StartWith(FurnishedRoute());
  const KdGePoint3d station = On(StoredRoute().platforms[0]), crossover{765, 5}, siding{1010, -5};
  const struct {
    const char* command;
    KdGePoint3d at;
    // An empty message matches any output, so those cases check only that the state is unchanged.
    const char *rest, *message;
  } cases[] = {
      {"AddSingleCrossover", {100, 3}, "", "起点必须在正线或者折返线/停车线上！"},
      {"AddSingleCrossover", {100, 0}, "200,7", "终点必须在正线或者折返线/停车线上！"},
      {"AddSingleCrossover", {100, 0}, "200,500", "终点必须在正线或者折返线/停车线上！"},
      {"AddSingleCrossover", {100, 0}, "1e300,1e300", "终点必须在正线或者折返线/停车线上！"},
      {"AddSingleCrossover", {100, 0}, "200,0", "起始点结束点不能在同一条线上！"},
      {"AddCrossCrossover", siding, "1100,-5", "起始点结束点不能在同一条线上！"},
      {"AddShortenCrossover", {100, 0}, "@move 102,2\n@esc", ""},
      {"AddStopLine", {100, 5}, "@move 102,2\n\n", "输入停车线的终点："},
      {"AddTurnLine", {100, 5}, "1e300,0", "坐标必须在"},
      {"ExtentAssistLine", siding, "@esc", "选择停车线/折返线端点的新位置："},
      {"MoveCrossover", crossover, "1e300,0", "坐标必须在"},
      {"MoveCrossover", crossover, "3050,0", "起点必须在正线或者折返线/停车线上！"},
      {"MoveCrossover", crossover, "@esc", "请指定渡线的新位置:"},
      {"MovePlatform", station, "@esc", "请指定车站的新位置:"},
      {"IntersectByCurve", crossover, "", "暂不支持！"},
      {"IntersectByTurnout", siding, "", "没有选择到有效的渡线！"},
      {"DelBridge", station, "", ""},
      {"DelPlatform", crossover, "", ""},
      {"DelAssistLine", {50, -300}, "", ""},
  };
  const std::string before = State();
  for (const auto& [command, at, rest, message] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", command, rest));
    EXPECT_THAT(Pick(command, at, rest), HasSubstr(message));
    EXPECT_TRUE(State() == before);
  }
  // These dialogs are left by Cancel or Esc after fields were filled, and no value may reach the
  // route.
  Play("AddPlatform\n@set 107 钟楼\n@click 2\nAddBridge\n@set 108 50\n@esc\nAddBrokenChain\n@set 122 5\n@click 2");
  EXPECT_TRUE(State() == before);
}

TEST_F(ElementCommands, WithoutAPanelOrALineNothingIsAsked) {
  for (const char* command : {"AddPlatform", "AddBridge", "AddBrokenChain", "AddStopLine", "PlatformMng", "StopLineMng",
                              "OuterBCMng", "InterBCMng"})
    EXPECT_EQ(Play(command).find("输入"), std::string::npos) << command;  // an open dialog fails the script
  EXPECT_THAT(Play("ShowPlaneLineBar\nAddTurnLine"), HasSubstr("线路为空，请先增加交点！"));
}

// One row names the manager to open, the field of the element's dialog to set, and what must then
// be read from the stored route.
struct Manager {
  const char* command;
  int stakeField;
  double stake;  // to which the list's element is moved
  // Where the element is drawn; the chain shows in the chainage of the station.
  double (*drawnAt)(const CPlaneRoute&);
  double expected;
};

// The order counts where edits add up. The first row puts the station at x = 2890, past the chain
// from 2800 to 2810. The last row makes that chain begin at 2780, a gain of 30 instead of 10, so
// the station reads 2890 + 30 = 2920.
const Manager kManagers[] = {
    {"PlatformMng", 105, 2900, [](const CPlaneRoute& r) { return r.platforms.at(0).position.x; }, 2890},
    {"CrossoverMng", 108, 700, [](const CPlaneRoute& r) { return r.crossovers.at(0).firstLeg.startPoint.x; }, 700},
    {"StopLineMng", 108, 950, [](const CPlaneRoute& r) { return r.stopLines.at(0).startPoint.x; }, 950},
    {"TurnLineMng", 108, 1350, [](const CPlaneRoute& r) { return r.turnBackLines.at(0).startPoint.x; }, 1350},
    {"BridgeMng", 117, 480, [](const CPlaneRoute& r) { return r.bridges.at(0).pairs.GetPoint("BRIDGE_START")->x; },
     480},
    {"ContactPassageMng", 117, 1900,
     [](const CPlaneRoute& r) { return r.contacts.at(0).pairs.GetPoint("CONTAC_POS")->x; }, 1900},
    {"ContactMng", 117, 1950, [](const CPlaneRoute& r) { return r.contacts.at(0).pairs.GetPoint("CONTAC_POS")->x; },
     1950},
    {"OuterBCMng", 121, 2780, [](const CPlaneRoute& r) { return r.platforms.at(0).stake; }, 2920},
};

// The last click closes only the element's dialog. The manager is still open, so the caller must
// add the click that accepts or cancels it.
std::string EditFirstRow(const Manager& manager) {
  return fmt::format("{}\n@row 113 0\n@click 116\n@set {} {}\n@click 1\n", manager.command, manager.stakeField,
                     manager.stake);
}

TEST_F(ElementCommands, OkInAManagerRedrawsAndIsOneUndoStep) {
  StartWith(FurnishedRoute());
  for (const Manager& manager : kManagers) {
    SCOPED_TRACE(manager.command);
    const std::string before = State();
    Play(EditFirstRow(manager) + "@click 1");
    EXPECT_NEAR(manager.drawnAt(StoredRoute()), manager.expected, 1e-4);
    // One U must bring back data, handles and layers together. REDO then restores the edit, so the
    // next manager works on the result of this one.
    Play("U");
    EXPECT_TRUE(State() == before);
    Play("REDO");
  }
  // Adding and deleting happen in one visit to the manager. Row 0 is the old contact, which the
  // table moved to 1950, and it must be the one to go.
  Play("ContactMng\n@click 114\n@set 117 2200\n@set 107 泵房\n@click 1\n@row 113 0\n@click 115\n@click 是\n@click 1");
  SaveAndReopen();
  EXPECT_EQ(StakesOf(StoredRoute().contacts), Stakes{2200});
  EXPECT_NEAR(On(StoredRoute().contacts[0]).x, 2200, 1e-4);
  EXPECT_TRUE(PassesAudit(folder_ / "line.dxf"));
}

TEST_F(ElementCommands, CancelInAManagerRestoresDataAndDrawing) {
  CPlaneRoute route = FurnishedRoute();
  // This crossover names the siding by its code, so renaming the siding also changes data outside
  // the siding's own list.
  route.crossovers.push_back(CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Turnout), 980, ForwardRight));
  StartWith(route);
  const std::string before = State();
  for (const Manager& manager : kManagers) {
    // Button 119 empties the list after the edit, so Cancel has to bring back deleted elements
    // with their old handles, not just the old value.
    Play(EditFirstRow(manager) + "@click 119\n@click 2");
    EXPECT_TRUE(State() == before) << manager.command;
  }
  Play("StopLineMng\n@row 113 0\n@click 116\n@set 130 存车\n@click 1\n@esc");
  EXPECT_TRUE(State() == before) << "the crossover's line code";
}

TEST_F(ElementCommands, TheLeftLineHasItsOwnFieldChainsOnlyWhenTheSettingsSaySo) {
  StartWith(DoubleTrack());
  const auto addChain = [&](PanelLineIndex line, int stake) {
    UpdatePlaneLineBar({.line = line});
    Play(fmt::format("OuterBCMng\n@click 114\n@set 121 {}\n@set 122 {}\n@click 1\n@click 1", stake, stake + 10));
  };
  // With the setting still off, a chain entered for the left line goes into the shared list.
  // Turning the setting on later does not move it: 500 stays beside the right line's 1500.
  addChain(PanelLineIndex::Left, 500);
  SeparateFieldChains();
  addChain(PanelLineIndex::Left, 1000);
  addChain(PanelLineIndex::Right, 1500);
  EXPECT_EQ(StakesOf(StoredRoute().fieldChains), (Stakes{500, 1500}));
  EXPECT_EQ(StakesOf(StoredRoute().leftFieldChains), Stakes{1000});
}

TEST_F(ElementCommands, AnOfficeChainIsMovedInItsManager) {
  StartWith(RouteThrough({{0, 0}, {800, 0}, {1600, 600}, {2600, 600}}, {{0, 15}, {795, 15}, {1595, 615}, {2600, 615}}));
  const std::string before = State();
  // The first node is the line's start, so row 1 of the list stands for nodes[2]. The same edit is
  // played twice, first cancelled and then accepted.
  const std::string edit = "InterBCMng\n@row 113 1\n@click 116\n@set 122 2300\n@click 1\n";
  Play(edit + "@click 2");
  EXPECT_TRUE(State() == before);

  Play(edit + "@click 1");
  SaveAndReopen();
  const auto nodes = StoredRoute().left.nodes;
  // Only the edited chain may change its state; its neighbour stays automatic.
  EXPECT_EQ(nodes[1].chain.state, BrokenChainState::AutoGenerated);
  EXPECT_EQ(nodes[2].chain.state, BrokenChainState::UserEdited);
  EXPECT_EQ(nodes[2].chain.stakeAfter, 2300);
  EXPECT_NEAR(nodes[2].chain.stake, 2300, 15) << "the update derives it";
}

}  // namespace
