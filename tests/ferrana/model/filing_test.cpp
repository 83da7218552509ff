/*
 * Checks that plan data written to a drawing comes back the same, and that bytes of the first
 * version, of a newer one or with damage are dealt with. HandFiler writes the bytes field by
 * field, so FirstVersionPlan does not depend on the formats under test. Other tests pass records
 * through BytesOf and ReadBytes, or compare strings that describe the layout. The bytes hold no
 * field names, so order and width are the whole contract: one field too many or too few shifts all
 * that follow.
 */
#include "tests/ferrana/support/filing.h"

#include <random>

#include "ferrana/model/formats/config_format.h"
#include "ferrana/model/formats/route_formats.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/ferrana/support/plan_test.h"
#include "tests/support/files.h"

using testing::ElementsAre;
using Filing = PlanTest;

namespace {

template <class... Records>
void ExpectAllSurviveFiling() {
  (ExpectSurvivesFiling<Records>(), ...);
}

std::string Times(int count, char field) { return std::string(count, field); }

// Writes the bytes that drawings hold, without the help of the formats.
struct HandFiler : KdDbWriteFiler {
  void Shorts(std::initializer_list<int> numbers) {
    // Numbers beyond 16 bits would be cut here without notice.
    for (const int number : numbers) writeInt16(static_cast<std::int16_t>(number));
  }
  void Doubles(std::initializer_list<double> numbers) {
    for (const double number : numbers) writeDouble(number);
  }
  void Strings(std::initializer_list<const char*> texts) {
    for (const char* text : texts) writeString(text);
  }
  void Zeros(int bytes) {
    for (int i = 0; i < bytes; i += 2) writeInt16(0);
  }
  // The third number counts the key and value pairs. Section has one pair, so it writes its own
  // head, with the version after the strings.
  void Head(int version) { Shorts({1, 1, 0, version}); }

  void Section(double stake, const char* name) {
    Shorts({1, 1, 1});
    Strings({"key", "value"});
    Shorts({1});
    writeDouble(stake);
    writeBoolean(1);
    Strings({name, "code"});
    Doubles({1, 2, 3});
    // The first two bytes are the empty id count. Ten doubles, ten shorts and ten empty strings
    // follow, an empty string being four zero bytes.
    Zeros(2 + 10 * 8 + 10 * 2 + 10 * 4);  // no ids; the reserved fields
  }
  void Node(int chainVersion) {
    Head(1);
    Doubles({800, 90, 0});
    Strings({"node"});
    writeInt32(450);
    Doubles({60, 45});
    Section(1000, "chain");
    Shorts({chainVersion});
    Doubles({1005, 1});
    Strings({"DK", "note"});
    Shorts({1, 0});
    Zeros(3 * 8);
    Doubles({0.5, 101, 102, 200, 15, 95});
    Doubles({1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0});
    writeBoolean(1);
    Zeros(4 * 8);
  }
  void Line(int nodeCount, int chainVersion) {
    Head(1);
    Strings({"title", "1号线", "AK"});
    // Two small numbers in Boolean fields, which must come back as 7 and 3 and not as 1.
    writeBoolean(7);
    writeBoolean(3);
    writeDouble(250);
    Shorts({nodeCount});
    // One node is written whatever the count says, so nodeCount may only be 0 or 1.
    if (nodeCount) Node(chainVersion);
    Zeros(2 + 4 + 5 * 2 + 8);  // no centre line, and nothing drawn
  }
};

// A plan of the first version: one route with one point and one bridge.
std::string FirstVersionPlan(int chainVersion = 1) {
  HandFiler filer;
  filer.Head(1);
  filer.Shorts({1});
  filer.Head(1);
  filer.Strings({"主线"});
  filer.Shorts({0});
  filer.Line(1, chainVersion);
  filer.Line(0, 1);
  filer.Shorts({1});
  filer.Section(300, "bridge");
  filer.Shorts({1});
  filer.Doubles({420, 0});
  filer.Strings({"type"});
  filer.Shorts({2, 3, 1});
  filer.Doubles({2.5, 3.5});
  filer.Zeros(9 * 2);  // the other lists
  filer.writeBoolean(1);
  filer.Zeros(2 + 4 + 4 + 2 + 8 + 8 + 2);
  return filer.bytes();
}

}  // namespace

TEST_F(Filing, EveryRecordSurvives) {
  ExpectAllSurviveFiling<CPlaneRoute, CPlaneConfig, CYardLink, CEPipe, CParallelEPipe, CStakeBase, CConstructionMethod,
                         CControlPoint, CGroundLine, CStructLimited, CRoadRiver>();
}

TEST_F(Filing, ReadsAPlanOfTheFirstVersion) {
  CPlaneData plane;
  // Filled beforehand to see what reading replaces: the empty list in the bytes clears the route's
  // holes, while yardLinks keeps its item.
  plane.routes[0]->holes.emplace_back();
  plane.yardLinks.emplace_back();
  ASSERT_EQ(ReadBytes(FirstVersionPlan(), plane), ErrorStatus::Ok);
  EXPECT_EQ(plane.yardLinks.size(), 1u);

  const CPlaneRoute& route = *plane.routes.at(0);
  EXPECT_TRUE(route.showGrid && !route.showPolylines && route.holes.empty());
  const CPlaneLine& line = route.right;
  EXPECT_EQ(line.LayerName(), "TQ_Layer_主线_右线");
  EXPECT_EQ(std::tie(line.title, line.name, line.stakePrefix), std::tuple("title", "1号线", "AK"));
  EXPECT_EQ(std::tie(line.firstNodeNumber, line.firstForkNumber, line.startStake), std::tuple(7, 3, 250));

  const CPlaneNode& node = line.nodes.at(0);
  EXPECT_EQ(std::tie(node.position.y, node.radius, node.l1, node.l2), std::tuple(90, 450, 60, 45));
  EXPECT_EQ(std::tie(node.chain.stake, node.chain.stakeAfter, node.chain.prefixAfter, node.chain.state),
            std::tuple(1000, 1005, "DK", BrokenChainState::UserEdited));
  const CurveElements& curve = node.curve;
  EXPECT_THAT((std::array{curve.deflection, curve.t1, curve.t2, curve.length, curve.external, curve.circularLength,
                          curve.zh.x, curve.hy.x, curve.yh.x, curve.hz.x}),
              ElementsAre(0.5, 101, 102, 200, 15, 95, 1, 2, 3, 4));

  const CBridge& bridge = route.bridges.at(0);
  EXPECT_EQ(bridge.pairs.GetValue("key"), "value");
  EXPECT_EQ(std::tie(bridge.name, bridge.code, bridge.stake, bridge.endStake, bridge.leftWidth, bridge.rightWidth),
            std::tuple("bridge", "code", 300, 420, 2.5, 3.5));
  EXPECT_EQ(std::tie(bridge.style, bridge.linePos, bridge.designType),
            std::tuple(BridgeStyle::Through, BridgeLinePos::Triple, DesignType::Designed));
}

TEST_F(Filing, LayoutsStayAsDrawingsHoldThem) {
  // Section above writes these same fields: after the head, dbssp are the stake, a flag, the name,
  // the code and the point. Changing an order here would misplace the fields of drawings already
  // saved.
  const std::string reserved = Times(10, 'd') + Times(10, 'h') + Times(10, 's');
  const std::string section = "11*1dbssp*" + reserved;
  EXPECT_EQ(LayoutOf<COffsetPoint>(), section);
  EXPECT_EQ(LayoutOf<CContact>(), section + "1");
  EXPECT_EQ(LayoutOf<CCrossover>(), section + "1hsshhhhsshddiidii" + "ddpp###" + "ddpp###");
  EXPECT_EQ(LayoutOf<CPlatform>(), section + "1dddddddh");
  EXPECT_EQ(LayoutOf<CAssistLine>(), section + "1ddhbdhh###ddpp");
  EXPECT_EQ(LayoutOf<CYardLink>(), section + "1hsdididsss" + Times(17, '#') + "pp");
  EXPECT_EQ(LayoutOf<CElevData>(), section + "1ddds*");
  EXPECT_EQ(LayoutOf<CEPipe>(), section + "1sdsdh");
  EXPECT_EQ(LayoutOf<CParallelEPipe>(), section + "1ddssddddhdd");
  EXPECT_EQ(LayoutOf<CStakeBase>(), section + "1ddbd");
  EXPECT_EQ(LayoutOf<CPlaneConfig>(), "11*1hhhhhssddddddbbbbhhhhhhdidsssbbbb" + Times(11, 'd') + "bbbddudddudd" +
                                          "bbbdd**dddddppdddd" + reserved);
}

TEST_F(Filing, ANewerNestedRecordMakesAProxyThatSurvivesASave) {
  // Only the chain inside the node is newer, yet the whole plan has to become a proxy. No record
  // carries its length, so a reader cannot step over one that it does not know.
  const std::string bytes = FirstVersionPlan(/*chainVersion=*/2);
  KdDbDatabase drawing;
  AddDataEntry("Plane", kddbReadCustomObject(CPlaneData::kClassName, bytes, &drawing), &drawing);

  EXPECT_FALSE(CPlaneDataSvr(OpenMode::Write, &drawing));
  EXPECT_THAT(Printed(), testing::HasSubstr("不会被保存"));

  const ScratchFolder folder;
  ASSERT_TRUE(kddbSaveDrawing(drawing, folder / "plan.dxf"));
  const auto reopened = kddbReadDrawing(folder / "plan.dxf");
  ASSERT_TRUE(reopened);
  const auto proxy = OpenDataEntry<KdDbProxyObject>("Plane", OpenMode::Read, reopened->get());
  ASSERT_TRUE(proxy);
  // Compared as a Boolean, so that a failure does not print the raw bytes.
  EXPECT_TRUE(proxy->bytes == bytes);
}

TEST_F(Filing, ListsMayBeLongerThanAShortCount) {
  CFrameData frame, copy;
  // In a signed 16-bit count, 40000 would read as 40000 - 65536 = -25536.
  frame.ids.assign(40000, database_.modelSpace().objectId());
  EXPECT_EQ(ReadBytes(BytesOf(frame, &database_), copy, &database_), ErrorStatus::Ok);
  EXPECT_TRUE(copy.ids == frame.ids);
}

// A long list is written in pieces side by side; the pieces must follow each other as the items do.
TEST_F(Filing, ALongListHoldsItsItemsOneAfterAnotherAsEachIsFiledAlone) {
  CPlaneRoute route;
  for (int i = 0; i < 3001; ++i) {
    CPlatform& station = route.platforms.emplace_back();
    station.stake = i * 0.5;
    // Name lengths and id counts vary, so the items differ in size: item 8 is called x8 and has
    // three ids. The number in the name gives away an item in the wrong place.
    station.name = std::string(static_cast<std::size_t>(i % 7), 'x') + std::to_string(i);
    station.drawnIds.assign(static_cast<std::size_t>(i % 5), database_.modelSpace().objectId());
  }
  HandFiler expected;
  expected.Shorts({3001});
  std::string items;
  for (const CPlatform& station : route.platforms) items += BytesOf(station, &database_);

  KdDbWriteFiler filer(&database_);
  FieldWriter(filer).List(route.platforms);
  EXPECT_TRUE(filer.bytes() == expected.bytes() + items);
}

TEST_F(Filing, DamagedBytesNeverMakeMoreRecordsThanTheyCouldHold) {
  CPlaneData sound;
  *sound.routes[0] = Filled<CPlaneRoute>();
  const std::string bytes = BytesOf(sound);

  std::mt19937 random(1);
  int refused = 0;
  for (int round = 0; round < 500; ++round) {
    std::string damaged = bytes;
    // The seed is fixed and the standard defines the generator's sequence, so a failure can be
    // repeated. The right side of the assignment is evaluated first, so the value is drawn before
    // the position.
    for (int i = 0; i < 8; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
    CPlaneData plane;
    refused += ReadBytes(damaged, plane) != ErrorStatus::Ok;
    // A damaged count could ask for a great many empty records. Filing the plan again shows by its
    // size how much was made.
    EXPECT_LT(BytesOf(plane).size(), 10 * bytes.size());
  }
  // Damage within a plain number can still be read, so not every round has to be refused.
  EXPECT_GT(refused, 0);
}

TEST_F(Filing, AHoleKeepsItsOffsetThroughFilingAndCopying) {
  CPlaneRoute route, read, copy;
  route.holes.emplace_back().SetOffset({38500123.456, 3400456.789}, -3.25);
  ASSERT_EQ(ReadBytes(BytesOf(route), read), ErrorStatus::Ok);
  copy.CopyFrom(read);
  EXPECT_EQ(copy.holes.at(0).Offset(), -3.25);
  EXPECT_THAT(copy.holes.at(0).OffsetPoint(), IsAt(38500123.456, 3400456.789));
}

TEST_F(Filing, TakingChangesBackKeepsAnOpenRouteAtItsAddress) {
  database_.history().enable();
  // The plan stays open while the history goes back. The same route object has to be restored in
  // place, or the pointer taken before the mark would dangle.
  const CPlaneDataSvr plane(OpenMode::Write);
  CPlaneRoute* route = plane->RouteAt(0);
  database_.history().mark();
  route->piers.emplace_back();
  plane->routes.push_back(std::make_unique<CPlaneRoute>());

  ASSERT_TRUE(database_.history().backToMark());
  ASSERT_THAT(plane->routes, ElementsAre(testing::Pointer(route)));
  EXPECT_TRUE(route->piers.empty());
}

TEST(PairArray, KeysAreUniqueAndCaseSensitive) {
  CTQPairArray pairs;
  pairs.SetValue("A", "1");
  pairs.SetValue("A", "70000");
  pairs.SetValue("a", "text");
  EXPECT_EQ(pairs.items.size(), 2u);
  // 70000 does not fit into 16 bits, and 70000 - 65536 = 4464 is left. Text read as a number gives
  // 0, and a missing key gives no value.
  EXPECT_EQ(pairs.GetShort("A"), 4464);
  EXPECT_EQ(pairs.GetDouble("a"), 0);
  EXPECT_EQ(pairs.GetShort("B"), std::nullopt);
}
