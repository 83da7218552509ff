// The commands and the panel with which the grade line is designed. At 1:5000 a sheet X is a fifth of the metres.
#include <QWidget>

#include "ferrana/profile/model/grade_check.h"
#include "ferrana/profile/model/grade_line.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/editor/input.h"
#include "tests/ferrana/support/profile_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Like "0/70 500/65/R5000"; the radii of the end points mean nothing.
std::string Grades() {
  const auto nodes = GradePoints();
  std::string text;
  for (const CVerticalNode& node : nodes) {
    text += fmt::sprintf("%s%.10g/%.10g", text.empty() ? "" : " ", node.point.x, node.point.y);
    // The ends are told by their addresses, which works because the loop binds references into
    // nodes. With a copy in the loop no address would match, and the ends would print a radius
    // too.
    if (&node != &nodes.front() && &node != &nodes.back()) text += fmt::sprintf("/R%d", node.radius);
  }
  return text;
}

// Grades of -10, 10 and -5 per mille, so the two inner points are a sag and a crest.
constexpr char kLaid[] = "0/70 500/65/R5000 1200/72/R3000 2000/68";

class GradeDesign : public ProfileTest {
 protected:
  // The chainage starts at 1250, and goes back by 50 m after 1500 m.
  void SetUp() override {
    ProfileTest::SetUp();
    // 1250 + 1500 = 2750 is where the chainage falls back to 2700, and the line ends at 3200.
    // Chainages from 2700 to 2750 therefore occur twice, first from 1450 m and again from 1500 m.
    CPlaneRoute route = StraightRoute(2000, {{.before = 2750, .after = 2700}});
    route.right.startStake = 1250;
    StartProfile(route);
    LayGrades({{0, 70}, {500, 65, 5000}, {1200, 72, 3000}, {2000, 68}});
    // Without object snap a point stays at the coordinates in the script instead of jumping to a
    // drawn line nearby.
    kdedSetVar("osmode", 0);
    Play("ShowVerticalLineBar");
  }

  std::string ShownFields() {
    std::string fields;
    // In this order: the selected point, the length and grade of the segment before it, its
    // chainage, elevation and radius, the external distance of its curve, the change of grade, and
    // its X and Y on the sheet.
    for (const int id : {107, 110, 111, 108, 128, 109, 117, 129, 112, 113})
      fields += Shown("108." + std::to_string(id)) + " ";
    return fields;
  }
};

}  // namespace

TEST_F(GradeDesign, NewPointsSnapDownToTenMetresAndTakeTheirPlaceInTheLine) {
  // X 439.9 is 2199.5 m and becomes 2190; X 165 is 825 m and becomes 820, between 500 and 1200.
  // The old end turns into an inner point but keeps its radius of 0.
  Play("AddVerticalNode\n439.9,71\n165,66\n@esc");
  EXPECT_EQ(Grades(), "0/70 500/65/R5000 820/66/R5000 1200/72/R3000 2000/68/R0 2190/71");
  EXPECT_EQ(Shown("108.107") + " " + Shown("108.112"), "2 164.0000");

  // The first answer is refused and the command asks again. X -3 is -15 m, which becomes -10 and
  // not -20: ahead of the line, the rounding goes towards the old start.
  EXPECT_THAT(Play("InsertVerticalNode\n1e300,0\n-3,70.1\n50,69\n\n"), HasSubstr("坐标必须在"));
  EXPECT_THAT(Grades(), testing::StartsWith("-10/70.1 0/70/R0 250/69/R5000 500/65/R5000 820"));
  EXPECT_EQ(Shown("108.107") + " " + Shown("108.112"), "2 50.0000");
  // One entity for each of the eight points.
  EXPECT_EQ(EntitiesOn(Text(Str::LayerVerticalNode)).size(), 8);

  // Two undos are enough for four points, because a command is one step however many points it
  // takes.
  Play("U\nU");
  EXPECT_EQ(Grades(), kLaid);
}

TEST_F(GradeDesign, AnUndoneNewEndLeavesTheOldEndSelected) {
  Play("AddVerticalNode\n439.9,71\n@esc");
  // 2190 m is X 438. After the undo the selection must fall back to the end at 2000 m, and not
  // keep an index that is no longer there.
  ASSERT_EQ(Shown("108.107") + " " + Shown("108.112"), "终点 438.0000");
  Play("U");
  EXPECT_EQ(Shown("108.107") + " " + Shown("108.112"), "终点 400.0000");
  Play("REDO");
  EXPECT_EQ(Shown("108.107") + " " + Shown("108.112"), "3 400.0000") << "the selection stays on that point";
}

// The first two points lie on the old grade. The third makes a bend of the second, but not of the first.
TEST_F(GradeDesign, ANewPointGetsItsCurveWhenTheNextOneMakesItABend) {
  // At 1400 and 1600 m the old grade of -5 per mille has the elevations 71 and 70. Going on to 72
  // at 1800 m bends the line at 1600 m by 15 per mille, while 1400 m stays straight.
  for (const std::string command : {"InsertVerticalNode", "AddVerticalNode"}) {
    Play(command + "\n280,71\n320,70\n360,72\n@esc");
    EXPECT_THAT(Grades(), HasSubstr("1400/71/R0 1600/70/R5000 1800/72/R5000")) << command;
    Play("U");
  }
}

TEST_F(GradeDesign, AnEmptyLineStartsWithATypedElevation) {
  // A cancel at the elevation leaves the line empty, an empty answer means 0, and a number is
  // taken as it is. The first point itself is put at 0 m without being asked for.
  for (const auto& [answers, grades] :
       {std::pair{"@esc", ""}, {"\n100,5\n@esc", "0/0 500/5"}, {"62.5\n100,65\n@esc", "0/62.5 500/65"}}) {
    Profile()->right.ClearNodes();
    EXPECT_THAT(Play(std::string("AddVerticalNode\n") + answers), HasSubstr("请输入起点的高程"));
    EXPECT_EQ(Grades(), grades);
  }
}

TEST_F(GradeDesign, PointsAndGradesAreMovedAndDeletedByPicks) {
  // The pick need not hit the point exactly, and a move is not rounded to ten metres: 301.5 gives
  // 1507.5. The point passes the one at 1200 m and takes its radius along, so its index becomes 2.
  Play("MoveVerticalNode\n100.1,65.5\n301.5,66");
  EXPECT_EQ(Grades(), "0/70 1200/72/R3000 1507.5/66/R5000 2000/68");
  EXPECT_EQ(Shown("108.107"), "2");

  ProfileSettings()->verticalScale = "1:500";
  // The shift is given in paper millimetres. At 1:500 one of them stands for half a metre, so -3
  // lowers both ends of the picked segment by 1.5 m: 70 to 68.5 and 72 to 70.5.
  Play("@set 108.107 1\nMoveSlopeLine\n-3\n120,71");
  EXPECT_EQ(Grades(), "0/68.5 1200/70.5/R3000 1507.5/66/R5000 2000/68");
  EXPECT_EQ(Shown("108.113"), "70.5000");

  Play("@set 108.107 终点\nDelVerticalNode\n400,68");
  EXPECT_EQ(Grades(), "0/68.5 1200/70.5/R3000 1507.5/66");
  EXPECT_EQ(Shown("108.107") + " " + Shown("108.112"), "终点 301.5000");
}

TEST_F(GradeDesign, APointThatBecomesAnEndShowsNoCurveAndNoLostGrade) {
  // With both old ends gone, 500 m and 1200 m are the ends. They keep their stored radii of 5000
  // and 3000, but an end has no curve, so the external distance and the change of grade are 0 and
  // the elevation is 65 instead of 65.25.
  Play("DelVerticalNode\n0,70\nDelVerticalNode\n400,68\n@set 108.107 起点");
  EXPECT_EQ(ShownFields(), "起点 0 0 1750 65.0000 5000 0.0000 0.000 100.0000 65.0000 ");
  Play("@set 108.107 终点");
  EXPECT_EQ(ShownFields(), "终点 700 10 2450 72.0000 3000 0.0000 0.000 240.0000 72.0000 ");
}

TEST_F(GradeDesign, AMissOrACancelChangesNothing) {
  // Saving clears the modified flag, so a write by one of the scripts would show, even one that
  // stores the same values again.
  Play("SAVE");
  for (const char* script :
       {"DelVerticalNode\n100,67", "DelVerticalNode\n@esc", "MoveVerticalNode\n100,67",
        "MoveVerticalNode\n100,65\n@esc", "AddVerticalNode\n@esc", "InsertVerticalNode\n@esc", "MoveSlopeLine\n0",
        "MoveSlopeLine\n@esc", "MoveSlopeLine\n2\n@esc", "MoveSlopeLine\n2\n100,66", "MoveSlopeLine\n1e300\n50,67.5"}) {
    Play(script);
    EXPECT_FALSE(Drawing().isModified()) << script;
  }
}

TEST_F(GradeDesign, QueriesPrintChainagesAndElevations) {
  EXPECT_THAT(Play("VerticalGetPos\n10,81.5"), HasSubstr("里程:1300.0000  标高:81.5000"));
  EXPECT_THAT(Play("VerticalGetPos\n320,60"), HasSubstr("里程:2800.0000"));
  // In the sag, the rail lies R Δi² / 8 = 0.25 m above the point.
  EXPECT_THAT(Play("VerticalGetElev\n1750"), HasSubstr("里程:1750.0000  设计高程:65.0000  轨面高程:65.2500"));
  // 2800 lies 1600 m along, behind the long chain, where the grade falls by 5 per mille from 72 at 1200 m; and 1600 m
  // is where VerticalGetPos read 2800.
  EXPECT_THAT(Play("VerticalGetElev\n2800"), HasSubstr("里程:2800.0000  设计高程:70.0000  轨面高程:70.0000"));
  // 1249 lies before the start at 1250; the other two runs get an empty answer and a cancel.
  EXPECT_THAT(Play("VerticalGetElev\n1249\nVerticalGetElev\n\nVerticalGetElev\n@esc"), Not(HasSubstr("设计高程")));
}

TEST_F(GradeDesign, TheCheckPassesGradesThatDrawingHasPutOnTheLimit) {
  // Laying these grades flattens them to 40 per mille. The quotient computed back from the stored
  // points can differ from 40 in its last digits, which must not count as an excess.
  for (const double x : {333.3, 410.7, 777.7, 1234.5}) {
    LayGrades({{0, 70.123}, {x, 500, 1000}, {2000, -500}});
    EXPECT_THAT(Play("VerticalCheck"), HasSubstr("没有检查出错误")) << x;
  }
  // Over a tenth of a millimetre, the rounding of the coordinates weighs far more in the quotient.
  LayGrades({{0, 70}, {1000, 10, 0}, {1000.0001, 500, 0}, {2000, 50}});
  EXPECT_THAT(Play("VerticalCheck"), Not(HasSubstr("坡度最大值"))) << "a short segment on the limit";
  LayGrades({{0, 70}, {500, 65, 0}, {2000, 80}});
  EXPECT_THAT(Play("VerticalCheck"), AllOf(HasSubstr("需要设置圆曲线"), Not(HasSubstr("没有检查出错误"))));
}

TEST(GradeCheck, ListsEveryViolationInOrder) {
  CVerticalLine line;
  for (const auto& [x, y, radius] :
       {GradePointAt{0, 50}, {100, 55, 5000}, {600, 55, 0}, {1100, 50, 3000}, {1600, 45.5}})
    line.nodes.push_back({.point = {x, y}, .radius = radius, .l1 = 0, .l2 = 0});
  ComputeGradeLine(line, LineChainage(StraightRoute(1600).right, {}), 1);
  // The findings go from point to point. The first curve has a tangent of 5000 × 0.05 / 2 = 125 m
  // and only 100 m of room; the segment's length is taken along the slope, √(100² + 5²) =
  // 100.1249. The last grade is -9, so the third point turns by just 1 per mille.
  EXPECT_EQ(CheckGradeLine(line, {}),
            "\n第1段坡度50.0000大于坡度最大值40.0000"
            "\n第1个变坡点距离前一变坡点过近，图形出现重叠！"
            "\n第1段坡长100.1249小于坡长最小值150.0000"
            "\n第2个变坡点坡度代数差为-10.0000，需要设置圆曲线"
            "\n第3个变坡点坡度代数差为1.0000，没必要设置圆曲线");
}

TEST_F(GradeDesign, ThePanelShowsThePointAndZoomsToIt) {
  // The start, the two inner points and the end.
  EXPECT_EQ(g_pVerticalLineBar->panel.control(107).itemCount(), 4);
  EXPECT_EQ(Shown("108.107"), "起点");
  Play("@set 108.107 1\n@click 108.101");
  EXPECT_EQ(ShownFields(), "1 500 -10 1750 65.2500 5000 0.2500 20.000 100.0000 65.0000 ");
  EXPECT_THAT(Drawing().view->center, IsAt(100, 65));
  EXPECT_NEAR(Drawing().view->height, 40, 5);
}

TEST_F(GradeDesign, EachFieldMovesThePointInOneUndoStep) {
  // Length and grade count from the point before: 5 per mille over 500 m gives 70 + 2.5 = 72.5.
  // Chainage 1850 is 600 m along, X 90 is 450 m, and a radius loses its decimals.
  const struct {
    std::string id, typed, second;
  } cases[] = {{"110", "640.5", "640.5/65/R5000"}, {"111", "5", "500/72.5/R5000"},    {"111", "level", "500/70/R5000"},
               {"108", "1850", "600/65/R5000"},    {"128", "63.5", "500/63.5/R5000"}, {"109", "2500.9", "500/65/R2500"},
               {"109", "0", "500/65/R0"},          {"112", "90", "450/65/R5000"},     {"113", "66", "500/66/R5000"}};
  for (const auto& [id, typed, second] : cases) {
    // A change also runs the command that brings the point into view, and the single undo below
    // must take back both.
    EXPECT_THAT(Play("@set 108.107 1\n@set 108." + id + " " + typed), HasSubstr("FindVerticalNode"));
    EXPECT_EQ(Grades(), "0/70 " + second + " 1200/72/R3000 2000/68") << id;
    const KdGePoint3d point = GradePoints()[1].point;
    EXPECT_THAT(Drawing().view->center, IsAt(point.x / 5, point.y));
    Play("U");
    EXPECT_EQ(Grades(), kLaid) << id;
  }
}

TEST_F(GradeDesign, ATypedChainageIsShownAgainAndTheSelectionFollowsThePoint) {
  Play("@set 108.107 1\n@set 108.108 2800");
  EXPECT_EQ(Grades(), "0/70 1200/72/R3000 1600/65/R5000 2000/68");
  EXPECT_EQ(Shown("108.107") + " " + Shown("108.108"), "2 2800");

  Play("@set 108.108 2720");
  // 2720 occurs at 1470 m and at 1520 m. The point stood at 1600 m, so 1520 m is nearer.
  EXPECT_EQ(GradePoints()[2].point.x, 1520) << "the nearer of the two places of that chainage";

  Play("@set 108.108 2765.4321");
  EXPECT_EQ(Shown("108.108") + " " + Shown("108.110"), "2765.4321 365.4321") << "to the tenth of a millimetre";
}

TEST_F(GradeDesign, ThePanelAppliesNothingButARealChange) {
  // The coordinates have more digits than the fields show. Were a field applied without being
  // edited, the point would move to its rounded value.
  LayGrades({{0, 70}, {512.3456789, 65.123456, 5000}, {2000, 80}});
  const std::string laid = Grades();
  Play("SAVE\n@set 108.107 1");
  const std::string shown = ShownFields();
  for (const int id : {110, 111, 108, 128, 109, 112, 113, 107}) {
    // Moving the focus leaves the previous field, which is when an edit would be applied. The
    // assertion matters, since without real focus the loop would prove nothing.
    g_pVerticalLineBar->panel.control(id).setFocus();
    ASSERT_TRUE(g_pVerticalLineBar->panel.control(id).widget()->hasFocus());
  }
  // The field's own text typed again, a negative length, a word, a negative radius, one too large
  // for an int, and an X far out of range.
  for (const std::string& edit :
       {"128 " + Shown("108.128"), std::string("110 -20"), {"110 far"}, {"109 -1"}, {"109 1e12"}, {"112 1e300"}}) {
    EXPECT_THAT(Play("@set 108." + edit), Not(HasSubstr("Refresh"))) << edit;
    EXPECT_EQ(ShownFields(), shown) << edit;
  }
  // The start has no segment before it, and neither end has a curve, so these entries find nothing
  // to change.
  Play("@set 108.107 起点\n@set 108.110 50\n@set 108.111 5\n@set 108.109 900\n@set 108.107 终点\n@set 108.109 900");
  EXPECT_EQ(Grades(), laid);
  EXPECT_FALSE(Drawing().isModified());
}

TEST_F(GradeDesign, AClosedBarStaysClosedUntilItIsAskedFor) {
  // A refresh may update the hidden bar, and keeps its point 2, but must not open it.
  UpdateVerticalLineBar(2, BarVisibility::Hide);
  Play("RefreshVerticalLine");
  EXPECT_FALSE(g_pVerticalLineBar->isVisible());
  EXPECT_EQ(CVerticalLineDockBar::GetCurNodeIndex(), 2);
  Play("ShowVerticalLineBar");
  EXPECT_TRUE(g_pVerticalLineBar->isVisible());

  // Unloading destroys the bar, and the global pointer must read as null afterwards.
  ASSERT_TRUE(kdrxUnloadModule("ferrana"));
  EXPECT_FALSE(g_pVerticalLineBar);
}
