// The demolition-area statistics, through their dialog, near the origin and at survey coordinates.
#include <fmt/printf.h>

#include "ferrana/cadutil/entities.h"
#include "ferrana/map/demolition/area_labels.h"
#include "ferrana/map/demolition/statistics.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/support/drawings.h"

using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

namespace {

// The shape gives a ray test its hard cases: vertices level with the point, a wall along the ray
// and an edge of no length.
TEST(BuildingOutline, HoldsItsInsideAndItsBorder) {
  // A U that opens to the north, with a pointed east wall and a repeated corner.
  const std::vector<KdGePoint3d> corners = {{0, 0},   {30, 0},  {35, 10}, {30, 20}, {20, 20},
                                            {20, 10}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  // At (-5, 10) a ray to the east meets the notch floor and the tip of the east wall, and at (-5,
  // 0) it runs along the south wall. At y = 15 the east wall stands at x = 32.5, so x = 34 is
  // outside. The notch floor is y = 10: 0.00005 above it still counts as the border, 0.0002 does
  // not.
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{5, 15, true},  {15, 15, false}, {5, 10, true},        {-5, 10, false},      {15, 20, false},
               {35, 10, true}, {-5, 0, false},  {15, 10.00005, true}, {15, 10.0002, false}, {34, 15, false}};
  for (const auto& [x, y, inside] : cases)
    EXPECT_EQ(IsPointInCurve({x, y}, PolylineThrough(corners, {}, true)), inside) << x << "," << y;
}

// A double track of 1000 m along y = 0 and y = 15. All coordinates count from the parameter.
class Demolition : public FerranaTest, public testing::WithParamInterface<KdGePoint3d> {
 protected:
  static KdGePoint3d At(double x, double y) { return GetParam() + KdGeVector3d{x, y}; }
  // Six decimals are enough to type the coordinates exactly, as the origins have three and the
  // offsets one at most.
  static std::string Typed(double x, double y) { return fmt::sprintf("%f,%f\n", At(x, y).x, At(x, y).y); }

  void StartWithTracks(double spacing = 15) {
    const auto node = [](double x, double y) { return NodeAt{At(x, y).x, At(x, y).y}; };
    StartWith(RouteThrough({node(0, 0), node(1000, 0)}, {node(0, spacing), node(1000, spacing)}));
  }

  static Pen Survey() { return Pen().On("JMD"); }
  static void AddText(const std::string& text, double x, double y) { Survey().Text(text, At(x, y), {.height = 1}); }
  // 10 m by 8 m from its south-west corner.
  static void AddBuilding(double x, double y, const std::string& text) {
    Survey().Rectangle(At(x, y), 10, 8);
    AddText(text, x + 2, y + 2);
  }

  // Builds the same 10 m by 8 m outline from the older polyline classes, whose corners are vertex
  // records of their own.
  template <class Polyline>
  void AddOldBuilding(double x, double y, const std::string& text) {
    auto outline = std::make_unique<Polyline>();
    for (const KdGePoint3d& corner : {At(x, y), At(x + 10, y), At(x + 10, y + 8), At(x, y + 8)})
      outline->vertices.push_back({{corner}});
    outline->closed = true;
    Survey().Add(std::move(outline));
    AddText(text, x + 2, y + 2);
  }

  // Each as "text at x,y height colour".
  static std::vector<std::string> Labels(const DemolitionZone& zone) {
    std::vector<std::string> labels;
    for (const KdDbObjectId id : SelectLayerEntities(Text(zone.layer)))
      if (const KdDbPtr<const KdDbText> label{id}) {
        // Taking the origin off again lets both parameters share the same expected texts, and %g
        // rounds away the noise of large coordinates.
        const KdGeVector3d place = label->alignmentPoint - GetParam();
        labels.push_back(fmt::sprintf("%s at %g,%g h%g%s", label->text, place.x, place.y, label->height,
                                      label->color == KdColor::Red ? " red" : ""));
      }
    return labels;
  }

  std::string Count() { return Play("SumAreaData\n@click 3\n@click 确定"); }
  // Reads the totals from the texts on the layers without counting again, so labels added by hand
  // take part.
  std::string Sums() { return Play("SumAreaData\n@click 193\n@print 197\n@click 2"); }
};

// The fractions .125 and .375 are exact in binary, so the large origin adds no rounding error of
// its own.
INSTANTIATE_TEST_SUITE_P(Map, Demolition, testing::Values(KdGePoint3d{}, KdGePoint3d{39'512'000.125, 4'318'000.375}),
                         [](const auto& info) { return info.index == 0 ? "NearOrigin" : "AtSurveyCoordinates"; });

// The distances run from the nearest wall to the nearer line. Buildings at 10 and 19 m fall into
// the inner zone, those at 30 and 50 m into the outer one, and 51 m is out of reach.
TEST_P(Demolition, SortsBuildingsIntoZonesAndSumsTheirFloors) {
  StartWithTracks();
  AddBuilding(100, -18, "砖3");                     // 10 m away
  AddBuilding(200, -38, "混12");                    // 30 m
  AddBuilding(300, 34, "2");                        // 19 m from the left line, 34 m from the right
  AddBuilding(400, -59, "砖4");                     // 51 m
  AddOldBuilding<KdDb2dPolyline>(500, -58, "砖1");  // 50 m
  // A 3D polyline is not taken as a building, so no label with 5 storeys is expected.
  AddOldBuilding<KdDb3dPolyline>(600, -18, "砖5");
  // The corners are at least 70 m from either line, so the building is found only by its walls
  // crossing them. Its area is 1600, and two storeys make 3200.
  Survey().Rectangle(At(700, -70), 10, 160);  // across both lines, with no corner in reach
  AddText("砼2", 705, -40);
  // Not closed, so it is no building although it has a text.
  Survey().Polyline({At(800, -18), At(810, -18), At(810, -10), At(800, -10)});
  AddText("砖6", 805, -15);
  const std::size_t before = EntityCount();

  EXPECT_THAT(Count(), HasSubstr("初步统计已结束"));
  EXPECT_THAT(Labels(kEngineeringZone),
              UnorderedElementsAre("3*80.0000=240.0000 at 102,-16 h0.5", "2*80.0000=160.0000 at 302,36 h0.5",
                                   "2*1600.0000=3200.0000 at 705,-40 h0.5"));
  EXPECT_THAT(Labels(kEnvironmentalZone),
              UnorderedElementsAre("12*80.0000=960.0000 at 202,-36 h0.5", "1*80.0000=80.0000 at 502,-56 h0.5"));
  // Five buildings are labelled, and each brings two new entities.
  EXPECT_EQ(EntityCount(), before + 10);
  EXPECT_EQ(Drawing().layers().find("临时图层-环保拆迁")->color, KdColor::Green);
  // 240 + 160 + 3200 = 3600 and 960 + 80 = 1040.
  EXPECT_THAT(Sums(), HasSubstr("工程拆迁 = 3600.0000, 环保拆迁 = 1040.0000"));

  // The number after the first equals sign counts: 400 from the first text, 0.5 and not 7 from the
  // second. The last two add nothing, so 3600 becomes 4000.5.
  for (const char* own : {"4*100=400", "约=0.5平方米=7", "=无", "25"})
    Pen().On("临时图层-工程拆迁").Text(own, At(0, 0), {.height = 1});
  EXPECT_THAT(Sums(), HasSubstr("工程拆迁 = 4000.5000,"));

  EXPECT_THAT(Play("SumAreaData\n@click 3\n@click 确定\n@click 194"), HasSubstr("拆迁层上的统计信息需要清除"));
  // Clearing takes all that lies on the layers, including the four texts added by hand.
  EXPECT_EQ(EntityCount(), before);
}

// A building without a readable storey number gets a blank label and a red question mark, and one
// with two different numbers counts the first and has both texts marked.
TEST_P(Demolition, MarksStoreysThatAreInDoubt) {
  StartWithTracks();
  // The empty text is passed over, so the label goes to the middle of the building, (105, -14),
  // and not to the text's place.
  AddBuilding(100, -18, "");
  AddBuilding(200, -18, "砖3");
  AddText("砖5", 207, -12);
  AddBuilding(300, -18, "棚");
  // The digits of a telephone number must not be taken for storeys.
  AddBuilding(400, -18, "电话13901234567");
  AddBuilding(500, -18, "砖2");
  AddText("砖2", 502, -16);  // drawn twice, which leaves no doubt
  // The text without a number raises no doubt when another one has it. The label then stands at
  // the alignment point of the centred text, (605, -14).
  AddBuilding(600, -18, "学校");
  Survey().Text("混4", At(605, -14), {.height = 1, .align = TextAlign::Centered});

  Count();
  EXPECT_THAT(Labels(kEngineeringZone),
              UnorderedElementsAre(" at 105,-14 h0.5", "? at 105,-14 h1 red",                           //
                                   "3*80.0000=240.0000 at 202,-16 h0.5", "? at 202,-16 h2.5 red",       //
                                   "? at 207,-12 h2.5 red", " at 302,-16 h0.5", "? at 302,-16 h1 red",  //
                                   " at 402,-16 h0.5", "? at 402,-16 h1 red",                           //
                                   "2*80.0000=160.0000 at 502,-16 h0.5", "4*80.0000=320.0000 at 605,-14 h0.5"));
}

TEST_P(Demolition, GivesEachTextToOneBuildingOfEitherLine) {
  StartWithTracks(300);
  AddBuilding(100, 305, "砖3");  // far beyond the reach of the right line
  // The two outlines share the wall at y = -25, where the text stands. The nearer one takes it and
  // gives 150 * 2 = 300, which with 240 from the left line makes 540, and the other is left
  // without storeys.
  Survey().Rectangle(At(200, -25), 10, 15);
  Survey().Rectangle(At(200, -40), 10, 15);
  AddText("砖2", 205, -25);  // on the wall between the zones
  Count();
  EXPECT_THAT(Sums(), HasSubstr("工程拆迁 = 540.0000, 环保拆迁 = 0.0000"));
}

TEST_P(Demolition, CountsAlongAPickedCurveOnAPickedLayer) {
  StartWith({});
  Pen().Line(At(0, 0), At(200, 0));
  const Pen houses = Pen().On("房屋");
  for (const double y : {40, 70}) {
    houses.Rectangle(At(50, y), 10, 8);
    houses.Text("砖2", At(52, y + 2), {.height = 3});
  }
  // Brings the drawing into view before points in it are picked.
  Play("ZOOM\nE");

  const std::string refusals = Play(
      "SumAreaData\n@click 3\n@click 确定\n"            // the panel's route is empty
      "@set 145 1\n@click 3\n@esc\n@click 198\n@esc\n"  // nothing is picked
      "@click 3\n" +
      Typed(53, 43.5) +
      "@click 确定\n"  // a text is no route
      "@click 3\n" +
      Typed(150, 0) +
      "@click 确定\n"  // the layer is empty
      "@set 195 far\n@click 3\n@click 确定\n@click 2");
  for (const char* message : {"在当前图中没有发现线路！", "所选图形不是曲线", "在 JMD 层没有找到合适的建筑！"})
    EXPECT_THAT(refusals, HasSubstr(message));
  EXPECT_THAT(refusals, Not(HasSubstr("初步统计已结束")));
  // None of the refused runs may leave a label behind.
  EXPECT_TRUE(SelectStatistics().empty());

  // The first point lies on the east wall of the nearer house and picks its layer, the second lies
  // on the line. With the limits at 45 and 75 the house at 40 m goes to one zone and that at 70 m
  // to the other, each with 80 * 2 = 160.
  Play("SumAreaData\n@set 145 1\n@set 195 45\n@set 196 75\n@click 198\n" + Typed(60, 44) + "@click 3\n" +
       Typed(150, 0) + "@click 确定");
  EXPECT_THAT(Sums(), HasSubstr("工程拆迁 = 160.0000, 环保拆迁 = 160.0000"));
  // A single UNDO must take back the whole count.
  Play("UNDO");
  EXPECT_TRUE(SelectStatistics().empty());
}

TEST_P(Demolition, CopiesTheBuildingsOfAFileIntoASoundDrawing) {
  StartWithTracks();
  AddOldBuilding<KdDb2dPolyline>(100, -18, "砖3");
  AddBuilding(200, -38, "棚");
  // Saving and reopening makes the count work on outlines read from a file. The audit then checks
  // that the copies, including one with vertex records, are properly linked.
  Play("SAVEAS\n@file town.dxf\nCLOSE\nOPEN\n@file town.dxf\nShowPlaneLineBar");
  Count();
  EXPECT_THAT(Sums(), HasSubstr("工程拆迁 = 240.0000"));
  EXPECT_TRUE(PassesAudit(Drawing()));
}

TEST_P(Demolition, WarnsBeforeALargeSurvey) {
  StartWithTracks();
  // The texts lie at least 485 m from both lines and no building is drawn, so the warning depends
  // on how much there is to search and not on what is in reach.
  for (int i = 0; i < 8000; ++i) AddText("砖", i, 500);
  EXPECT_THAT(Play("SumAreaData\n@click 3\n@click 确定\n@click 确定"), HasSubstr("大约需要2分钟"));
}

}  // namespace
