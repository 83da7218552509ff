// Bridges, sidings and contact passages, and how all elements behave in the route update.
#include <set>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/model/formats/route_formats.h"
#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/filing.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using enum CrossoverDirection;
using testing::ElementsAre;
using testing::IsEmpty;

using Elements = PlanTest;

// The pointers lead into the route's own lists and hold only until one of those lists grows or
// shrinks; tests write chainages through them. The fixed order of the kinds lets DrawnPlaces be
// compared before and after an update. The list turnBackLines is left out.
std::vector<CSection*> ElementsOf(CPlaneRoute& route) {
  std::vector<CSection*> all;
  const auto add = [&](auto& list) {
    for (CSection& element : list) all.push_back(&element);
  };
  add(route.bridges), add(route.platforms), add(route.stopLines), add(route.crossovers), add(route.contacts);
  return all;
}

// One element of each kind, and crossovers from each kind of line, all with that chainage and mark.
void AddEveryKind(CPlaneRoute& route, double stake, int mark = 0) {
  // The count before adding gives the siding of each call its own code, "0" on a new route, and
  // the last crossover below names its siding by that code.
  const std::string code = std::to_string(route.stopLines.size());
  const auto add = [&](auto& list, auto element) {
    element.stakeMark = mark;
    // Checked at compile time: only kinds with an end have this mark, and one lambda serves all
    // the lists.
    if constexpr (requires { element.endMark; }) element.endMark = mark;
    list.push_back(element);
  };
  add(route.bridges, BridgeOver(stake, stake + 80));
  add(route.platforms, ElementAt<CPlatform>(stake, "站"));
  add(route.stopLines, SidingAlong(stake, stake + 90, Side::Right, code));
  add(route.contacts, ElementAt<CContact>(stake, "通道"));
  add(route.crossovers, CrossoverAt(stake, ForwardLeft, CrossoverType::Scissors));
  add(route.crossovers, CrossoverBetween(kOnLeftLine, kOnRightLine, stake, BackwardRight));
  add(route.crossovers, CrossoverBetween(OnSiding(IntersectType::Curve, code), kOnRightLine, stake, ForwardLeft));
}

// Tests change the chainages first and then call this; the next UpdateRoute is expected to keep
// them as given.
void DrawAsEdited(CPlaneRoute& route) {
  for (const auto draw : {&CPlaneRoute::DrawBridges, &CPlaneRoute::DrawPlatforms, &CPlaneRoute::DrawAssistLines,
                          &CPlaneRoute::DrawCrossovers, &CPlaneRoute::DrawContacts})
    (route.*draw)(ElementDrawMode::Edited);
}

// The boxes of the lines that are drawn for the elements. Texts change with the chainage.
std::vector<KdGeExtents> DrawnPlaces(CPlaneRoute& route) {
  std::vector<KdGeExtents> boxes;
  // The boxes come in the order of ElementsOf and then of drawnIds, since ExpectShifted pairs them
  // by index.
  for (const CSection* element : ElementsOf(route))
    for (const KdDbObjectId id : element->drawnIds)
      if (const KdGeCurve shape = GetPolylineShape(id); !shape.isEmpty()) boxes.push_back(shape.extents());
  return boxes;
}

// The shift is along x only. On a mismatch the size check leaves this function before before[i]
// can run past its end, but the calling test goes on.
void ExpectShifted(const std::vector<KdGeExtents>& now, const std::vector<KdGeExtents>& before, double shift) {
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    EXPECT_THAT(now[i].minPoint(), IsAt(before[i].minX + shift, before[i].minY, 1e-3)) << i;
    EXPECT_THAT(now[i].maxPoint(), IsAt(before[i].maxX + shift, before[i].maxY, 1e-3)) << i;
  }
}

// Leaves startStake as it is, so places on a straight along x get a chainage that differs by the
// same amount with the opposite sign.
void MoveStart(CPlaneRoute& route, double shift) {
  for (CPlaneLine* line : {&route.right, &route.left}) line->nodes.front().position.x += shift;
}

// The lines run at y = 0 and y = 20. The outline reaches from 5 m right of the rightmost line that
// carries the bridge to 3 m left of the leftmost, so its area is 50.5 * 8 = 404 on one line and
// 50.5 * 28 = 1414 on two.
TEST_F(Elements, ABridgeFollowsTheLinesThatCarryIt) {
  Settings()->scale = "1:500";
  const struct {
    BridgeLinePos linePos;
    double rightY, leftY, labelY, wing;
  } cases[] = {{BridgeLinePos::Right, -5, 3, 0, 1.5},
               {BridgeLinePos::Left, 15, 23, 20, 1.5},
               {BridgeLinePos::Double, -5, 23, 0, 0.75},
               {BridgeLinePos::Triple, -5, 23, 0, 0.75}};
  for (const auto& [linePos, rightY, leftY, labelY, wing] : cases) {
    CPlaneRoute route = StraightDoubleRoute(1000, 20);
    // The left line counts from 77, yet a bridge on it still starts at x = 100 and its label names
    // the right line: the chainages of a bridge are those of the right line.
    route.left.startStake = 77;
    route.bridges = {BridgeOver(100, 150.5, linePos)};
    route.DrawBridges(ElementDrawMode::Edited);

    const KdGeCurve outline = EntitiesOn<KdDbPolyline>("桥").at(0)->shape;
    EXPECT_THAT(outline.startPoint(), IsAt(100, rightY));
    EXPECT_NEAR(outline.area(), 50.5 * (leftY - rightY), 1e-6);
    const auto wings = EntitiesOn<KdDbLine>("桥");
    // The wings leave the corners at 45 degrees, so one of 1.5 m goes about 1.061 m along each
    // axis.
    const double step = wing / std::sqrt(2);
    ASSERT_EQ(wings.size(), 4);
    EXPECT_THAT(wings[0]->end, IsAt(100 - step, leftY + step));
    EXPECT_THAT(wings[3]->end, IsAt(150.5 + step, rightY - step));
    EXPECT_THAT(EntitiesOn<KdDbLine>("桥标注线").at(0)->start, IsAt(125.25, labelY));
    EXPECT_THAT(TextsOn("桥标注文字"), ElementsAre("连续梁", testing::StartsWith("河桥 右SSK0+125.")));
    EXPECT_EQ(route.bridges[0].pairs.GetValue("BRIDGE_END_X"), "150.500000");
    // Empties the drawing, so that at(0) and the count of four wings see the next case alone.
    route.RemoveAll();
  }
}

// Chainage 1350 is 350 m past the corner, at (1000, 350). Both ends of the chord move by the same
// (0, -5), to the right of the first leg, so it ends at (1000, 345) and not at (1005, 350), which
// would be to the right of the second.
TEST_F(Elements, ASidingIsAShiftedChordWithAMarkAtEachEnd) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1000, 0, 0}, {1000, 300}});
  route.turnBackLines = {SidingAlong(900, 1350, Side::Right)};
  CAssistLine& line = route.turnBackLines[0];
  line.type = LinePosition::TurnBackLine;
  line.endType = AssistLineEndType::Turnout;
  route.UpdateRoute();

  const auto cornersOf = [](KdDbObjectId id) { return DensifyPolyline(GetPolylineShape(id)); };
  EXPECT_THAT(cornersOf(line.lineId), ElementsAre(IsAt(900, -5), IsAt(1000, 345)));
  // Three sides of a box, 6 m by 4 m, closed across the siding's start at x = 900 and open at the
  // back.
  EXPECT_THAT(cornersOf(line.startMarkId), ElementsAre(IsAt(894, -3), IsAt(900, -3), IsAt(900, -7), IsAt(894, -7)));
  EXPECT_THAT(cornersOf(line.endMarkId), ElementsAre(IsAt(1000, 344), IsAt(1000, 346)));

  line.endType = AssistLineEndType::None;
  route.UpdateRoute();
  EXPECT_EQ(EntitiesOn("折返线").size(), 2);
}

TEST_F(Elements, AContactPassageGoesWhereItsEditedChainageIs) {
  CPlaneRoute route = StraightRoute(2000);
  route.contacts = {ElementAt<CContact>(300, "1号通道")};
  route.UpdateRoute();
  route.contacts[0].stake = 1234.5;
  // The edit is drawn before the update, which must then keep 1234.5 and not bring the passage
  // back to 300.
  route.DrawContacts(ElementDrawMode::Edited);
  route.UpdateRoute();

  EXPECT_THAT(TextsOn("联络通道"), ElementsAre("1号通道", "SSK1+234.500"));
  EXPECT_THAT(EntitiesOn<KdDbLine>("联络通道").at(0)->end, IsAt(1234.5, -45));
}

TEST_F(Elements, AnUpdateWithNothingChangedChangesNothing) {
  // At 4e7 neighbouring doubles lie about 7e-9 apart, so a place worked out again from its
  // chainage can easily differ in the last bits.
  CPlaneRoute route = RouteThrough({{4e7, 3e6}, {4e7 + 900, 3e6, 1000, 60, 60}, {4e7 + 1500, 3e6 + 600}});
  route.right.startStake = -200;
  route.CreateLeftLine({});
  // On the inside of the left turn, 5 m from the right line, a concentric arc has the radius 1000
  // - 5 = 995. The node is built anew, so fields not named here fall back to their defaults.
  route.left.nodes[1] = {.position = route.left.nodes[1].position, .radius = 995, .l1 = 60, .l2 = 60};
  // At 700 the count drops back to 550, so the chainages between them occur twice and mark 1 picks
  // the second place. At 1100 it jumps to 1130 and leaves out 30 m.
  route.fieldChains = FieldChains({{700, 550}, {1100, 1130}});
  route.UpdateRoute();
  // Negative, unrounded, in the arc, on both sides of a chain, at the two chains, and off the line.
  for (const double stake : {-100.0, 12.3456789, 450.0, 600.0, 700.0, 1130.0, 5000.0}) AddEveryKind(route, stake);
  for (const double stake : {550.0, 600.0}) AddEveryKind(route, stake, 1);
  // Either side of the transition curve's vertices, where a point beside the line has two feet.
  for (std::size_t vertex = 20; vertex < 24; ++vertex)
    for (const double beside : {-1e-3, 1e-3})
      AddEveryKind(route, *route.right.centreLine.distAtParam(static_cast<double>(vertex)) - 200 + beside);

  DrawAsEdited(route);

  // Every drawing has new ids, which a copy leaves out.
  const auto data = [&] {
    CPlaneRoute copy;
    copy.CopyFrom(route);
    return BytesOf(copy, &database_);
  };
  const auto drawing = [&] {
    // The multiset ignores the order of the entities but still counts duplicates, and %a writes a
    // double exactly, so the smallest drift shows.
    std::multiset<std::string> facts;
    for (const KdDbEntity* entity : database_.modelSpace().entities()) {
      const KdGeExtents box = entity->extents();
      const auto* text = dynamic_cast<const KdDbText*>(entity);
      facts.insert(fmt::sprintf("%s %a %a %a %a %s", entity->layer, box.minX, box.minY, box.maxX, box.maxY,
                                text ? text->text : ""));
    }
    return facts;
  };
  const std::string dataBefore = data();
  const auto drawingBefore = drawing();
  // Three rounds, as an error may build up from one update to the next. Comparing inside
  // EXPECT_TRUE keeps the long strings out of a failure's message.
  for (int update = 0; update < 3; ++update) route.UpdateRoute();
  EXPECT_TRUE(data() == dataBefore);
  EXPECT_TRUE(drawing() == drawingBefore);
}

// The elements stand at x = 1000 when the start moves to x = -250. Kept in place, they get the
// chainage 1250; kept at chainage 1000, they land at x = 750.
TEST_F(Elements, KeepTheirPlaceOrTheirChainageAsTheSettingSays) {
  for (const bool keepPlace : {true, false}) {
    Settings()->keepElementsInPlace = keepPlace;
    CPlaneRoute route = StraightDoubleRoute(3000, 5);
    AddEveryKind(route, 1000);
    route.UpdateRoute();
    const auto before = DrawnPlaces(route);

    MoveStart(route, -250);
    route.UpdateRoute();
    ExpectShifted(DrawnPlaces(route), before, keepPlace ? 0 : -250);
    for (const CSection* element : ElementsOf(route)) EXPECT_EQ(element->stake, keepPlace ? 1250 : 1000);
    route.RemoveAll();
  }
}

TEST_F(Elements, StayInPlaceOnACurveWhenTheirChainageComesToOccurTwice) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1200, 0, 1000, 0, 0}, {2000, 800}});
  route.CreateLeftLine({});
  route.left.nodes[1] = {.position = route.left.nodes[1].position, .radius = 995, .l1 = 0, .l2 = 0};
  AddEveryKind(route, 1050);
  route.UpdateRoute();
  const auto before = DrawnPlaces(route);

  // The count drops from 1000 to 800, so the place at 1050 becomes 800 + 50 = 850. That chainage
  // also occurs before the chain, and mark 1 tells the two apart. The siding's end goes from 1140
  // to 940 in the same way.
  route.fieldChains = FieldChains({{1000, 800}});
  route.UpdateRoute();
  ExpectShifted(DrawnPlaces(route), before, 0);
  for (const CSection* element : ElementsOf(route)) {
    EXPECT_EQ(element->stake, 850);
    EXPECT_EQ(element->stakeMark, 1);
  }
  EXPECT_EQ(route.stopLines[0].endStake, 940);
}

TEST_F(Elements, ReturnToTheirPlaceWhenTheLineDoes) {
  CPlaneRoute route = StraightDoubleRoute(3000, 5);
  AddEveryKind(route, 500);
  route.UpdateRoute();
  const auto before = DrawnPlaces(route);

  // The line now starts at x = 1000, past the elements at x = 500. The second update begins with
  // their entities already gone, so the way back has to come from the data of the elements and not
  // from the drawing.
  MoveStart(route, 1000);
  for (int update = 0; update < 2; ++update) route.UpdateRoute();
  for (const char* layer : {"桥", "车站", "车站名称", "联络通道"}) EXPECT_THAT(EntitiesOn(layer), IsEmpty()) << layer;
  EXPECT_THAT(route.crossovers[0].drawnIds, IsEmpty());

  MoveStart(route, -1000);
  route.UpdateRoute();
  ExpectShifted(DrawnPlaces(route), before, 0);
}

TEST_F(Elements, KeepAChainageThatWasEditedToBeyondTheLine) {
  CPlaneRoute route = StraightDoubleRoute(1000, 5);
  AddEveryKind(route, 500);
  route.bridges.push_back(BridgeOver(100, 200));
  route.UpdateRoute();

  for (CSection* element : ElementsOf(route)) element->stake = 1500;
  route.bridges[0].endStake = route.stopLines[0].endStake = 1600;
  // This bridge starts on the line of 1000 m and ends beyond it; its end must stay 1100 and not be
  // cut back to 1000.
  route.bridges[1].stake = 900;
  route.bridges[1].endStake = 1100;
  DrawAsEdited(route);
  route.UpdateRoute();

  for (const CSection* element : ElementsOf(route))
    EXPECT_EQ(element->stake, element == &route.bridges[1] ? 900 : 1500);
  EXPECT_EQ(route.bridges[1].endStake, 1100);
}

TEST_F(Elements, AbsurdNumbersAndAnEmptyRouteAreSafe) {
  CPlaneRoute route = StraightDoubleRoute(1000, 5);
  // None of these chainages lies on the line, so at(0) below finds the bridge and the platform
  // added after them, both cut to the line's 1000 m.
  for (const double stake : {1e300, -1e18, double{NAN}, double{INFINITY}}) AddEveryKind(route, stake);
  route.bridges.push_back(BridgeOver(-1e15, 1e15, BridgeLinePos::Right));
  route.platforms.push_back(ElementAt<CPlatform>(500));
  route.platforms.back().length = 1e15;
  for (int update = 0; update < 2; ++update) route.UpdateRoute();
  for (const char* layer : {"桥", "车站"}) EXPECT_EQ(EntitiesOn(layer).at(0)->extents().width(), 1000) << layer;
  // Both ends lie off the line, so there is no end point to record, unlike BRIDGE_END_X in the
  // first test.
  EXPECT_THAT(route.bridges.back().pairs.items, IsEmpty());

  route.right.ClearNodes();
  route.left.ClearNodes();
  route.UpdateRoute();
  EXPECT_EQ(EntityCount(), 0);
}

}  // namespace
