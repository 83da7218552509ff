// The drag, the clip lines and the design tools at the real window.
#include <fmt/format.h>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/plane/commands/node_drag.h"
#include "korvo/database/texts.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/ferrana/support/plan_test.h"

using testing::HasSubstr;

namespace {

using Points = std::vector<NodeAt>;

// The outer legs rise and fall at 45°, so a shift of the upper straight by some metres moves its
// ends sideways by as much, which keeps the expected points easy to work out.
const Points kHump{{0, 0}, {400, 400, 500}, {1000, 400, 600}, {1400, 0}, {2000, 0}};
// The first and last straights are parallel and 30 m apart, as a reverse curve between them
// requires.
const Points kStep{{0, 0}, {900, 0, 1000, 40, 20}, {1200, 30, 800, 25, 35}, {2200, 30}};
// The second line runs 5 m inside the first on both legs, so a curve concentric with R 450 has R
// 445.
const Points kCorner{{0, 0}, {900, 0, 450}, {900, 900}}, kInsideCorner{{0, 5}, {895, 5}, {895, 900}};

// The straight left between two neighbouring curves, from the end of the first to the start of the
// next.
double StraightAfter(const CPlaneLine& line, std::size_t front) {
  return line.nodes.at(front).curve.hz.distanceTo(line.nodes.at(front + 1).curve.zh);
}

void ExpectPoints(const CPlaneLine& line, const Points& expected) {
  ASSERT_EQ(line.nodes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_THAT(line.nodes[i].position, IsAt(expected[i].x, expected[i].y)) << i;
    EXPECT_EQ(line.nodes[i].radius, expected[i].radius) << i;
  }
  // The points alone could be right while the centre line is still the old one, so its end is
  // checked as well.
  EXPECT_THAT(line.centreLine.endPoint(), IsAt(expected.back().x, expected.back().y));
}

// Plays command scripts on a stored route and reads the result back from storage. ExpectRefused
// starts the route once and runs its scripts one after another without UNDO, so a script that
// changed something would also upset those after it.
class DesignCommands : public FerranaTest {
 protected:
  // Close enough for a pick to tell the two lines apart.
  void StartWithLines(const Points& right, const Points& left = {}, int route = 0) {
    StartWith(RouteThrough(right, left), route);
    Play("ZOOM\nW\n0,0\n100,100");
  }

  // Each script prints its message, where it has one, and leaves the route and the drawing as they are.
  struct Refusal {
    std::string script, message;
  };
  void ExpectRefused(const Points& right, const Points& left, const std::vector<Refusal>& refusals) {
    StartWithLines(right, left);
    const std::size_t entities = EntityCount();
    for (const auto& [script, message] : refusals) {
      SCOPED_TRACE(script);
      const std::string printed = Play(script);
      EXPECT_THAT(printed, HasSubstr(message));
      // An empty message is found in any text, so the check above proves nothing for it. The
      // full-width exclamation mark stands for a report of some kind: scripts without a message
      // must print none, the others at least one.
      EXPECT_EQ(printed.find("！") == std::string::npos, message.empty()) << printed;
      ExpectPoints(StoredRoute().right, right);
      if (!left.empty()) ExpectPoints(StoredRoute().left, left);
      EXPECT_EQ(EntityCount(), entities);
    }
  }
};

// Picks the entities of one type out of the preview: an id opened as another type gives a null
// pointer and is passed over. The order of the preview is kept, and the tests rely on it when they
// take at(1) as the outgoing straight.
template <class Entity>
std::vector<const Entity*> InPreview(const NodeDrag& drag) {
  std::vector<const Entity*> found;
  for (const KdDbObjectId id : drag.Preview())
    if (const KdDbPtr<const Entity> entity{id}) found.push_back(entity.get());
  return found;
}

}  // namespace

using DragPreview = PlanTest;

TEST_F(DragPreview, ShowsTheCurveThatTheDropWouldGive) {
  // The fork point before the dragged one takes no JD number, so the label reads JD1 although the
  // index is 2.
  const CPlaneLine line = LineThrough({{-900, 0}, {0, 0, 0}, {500, 500, 400, 0, 50}, {1000, 0}});
  const CPlaneConfigSvr config(OpenMode::Read);
  {
    NodeDrag drag(*config, line, 2);
    ASSERT_TRUE(drag.PrepareNodeDrag());
    EXPECT_EQ(EntityCount(), 9u);
    EXPECT_EQ(InPreview<KdDbText>(drag).at(0)->text, "JD1");
    EXPECT_THAT(InPreview<KdDbMText>(drag).at(0)->contents, HasSubstr("αy-90°"));
    const KdDbObjectIdArray ids = drag.Preview();
    drag.NodeDragCallback({510, 490});
    EXPECT_EQ(drag.Preview(), ids) << "updated in place";

    // Here the point lies on the straight between its neighbours, so there is no turn and the arc
    // has to vanish from the preview.
    drag.NodeDragCallback({500, 0});
    EXPECT_TRUE(InPreview<KdDbArc>(drag).empty());

    // Now the point is on the other side, so the turn goes left and the arc has to come back,
    // which gives nine entities again. The height 7 is dropped, as the result must equal that of a
    // flat line.
    drag.NodeDragCallback({500, -500, 7});
    CPlaneLine dropped = line;
    dropped.nodes[2].position = {500, -500};
    dropped.Calc();
    EXPECT_EQ(EntityCount(), 9u);
    EXPECT_THAT(InPreview<KdDbMText>(drag).at(0)->contents, HasSubstr("αz-90°"));
    EXPECT_EQ(InPreview<KdDbLine>(drag).at(1)->start, dropped.nodes[2].curve.hz);
    EXPECT_TRUE(InPreview<KdDbArc>(drag).at(0)->geometry().startPoint().isEqualTo(dropped.nodes[2].curve.hy));
  }
  // The preview goes with the NodeDrag object, whose scope has just ended.
  EXPECT_EQ(EntityCount(), 0u);

  NodeDrag fork(*config, line, 1);
  fork.NodeDragCallback({10, 80});
  ASSERT_EQ(EntityCount(), 2u);
  // firstDerivAt yields a value only for a point on the line, so both legs must pass through the
  // position of the drop.
  for (const KdDbLine* leg : InPreview<KdDbLine>(fork)) EXPECT_TRUE(leg->geometry().firstDerivAt({10, 80}));
}

TEST_F(DesignCommands, ADraggedPointStaysWhereItIsDropped) {
  // An end of the line and an empty spot are refused as picks. The third script drags the point
  // over positions without a curve, on the straight between its neighbours and onto one of them,
  // and then gives up. An empty answer also ends the drag without a change.
  ExpectRefused(kCorner, {},
                {{"DragPlaneNode\n0,0", "请选择线路的中间交点"},
                 {"DragPlaneNode\n50,50", "请选择线路的中间交点"},
                 {"DragPlaneNode\n900,0\n@move 700,100\n@move 450,450\n@move 0,0\n@esc", ""},
                 {"DragPlaneNode\n900,0\n@move 700,100\n\n", ""},
                 {"DragPlaneNode\n900,0\n1e200,0", "坐标必须在"}});

  Play("@set 102.107 JD1\nDragPlaneNode\n900,0\n@move 700,100\n800,-50,3");
  // The height typed as 3 is not stored, so the point stays at z = 0.
  EXPECT_EQ(StoredRoute().right.nodes[1].position, (KdGePoint3d{800, -50, 0}));
  EXPECT_THAT(EntitiesOn<KdDbCircle>("交点").at(0)->center, IsAt(800, -50));
  EXPECT_EQ(Shown("102.113"), "800.0000");
  // Entities of the route are drawn on named layers; one on the default layer 0 would be a
  // leftover.
  for (const KdDbEntity* entity : Drawing().modelSpace().entities()) EXPECT_NE(entity->layer, "0");
  // A single UNDO takes back the whole drop.
  Play("UNDO");
  ExpectPoints(StoredRoute().right, kCorner);
}

TEST_F(DesignCommands, ClipLinesAreAddedDeletedMovedAndTurned) {
  // Adding puts the two new points in the place of the picked one, in the order typed. Deleting
  // joins the outer legs: y = x and y = 1400 - x meet at (700, 700), but in the third case both
  // are level and never meet, so the two points are just dropped. Moving by 25 brings the straight
  // to y = 375, where its ends slide along the outer legs to x = 375 and 1025. Turning keeps the
  // point picked first, so the leg stands upright at x = 1400 and meets y = 400.
  const std::pair<std::string, Points> cases[] = {
      // Both new points lie nearest to other segments than their own.
      {"AddClipLine\n400,400\n1300,-200\n1700,300",
       {{0, 0}, {1300, -200}, {1700, 300}, {1000, 400, 600}, {1400, 0}, {2000, 0}}},
      {"DelClipLine\n1000,400\n400,400", {{0, 0}, {700, 700}, {1400, 0}, {2000, 0}}},
      {"DelClipLine\n1000,400\n1400,0", {{0, 0}, {400, 400, 500}, {2000, 0}}},
      {"MoveClipLine\n1000,400\n400,400\n300\n25", {{0, 0}, {375, 375, 500}, {1025, 375, 600}, {1400, 0}, {2000, 0}}},
      {"RotateClipLine\n1400,0\n1000,400\n-45", {{0, 0}, {400, 400, 500}, {1400, 400, 600}, {1400, 0}, {2000, 0}}}};
  StartWithLines(kHump);
  for (const auto& [script, expected] : cases) {
    SCOPED_TRACE(script);
    Play(script);
    ExpectPoints(StoredRoute().right, expected);
    // The two ends have no name label, so the number of labels shows whether they were redrawn for
    // the new points.
    EXPECT_EQ(TextsOn("交点名称").size(), expected.size() - 2);
    Play("UNDO");
    ExpectPoints(StoredRoute().right, kHump);
  }
}

TEST_F(DesignCommands, ClipLinesNeedInnerNeighboursAndNumbers) {
  // Picks at an end, or of points that are not neighbours, are reported. Giving up, an empty
  // answer and a move by 0 pass without a message. So does the last turn: the level straight
  // turned by -45° would be parallel to the leg after it and never meet it.
  ExpectRefused(kHump, {},
                {{"AddClipLine\n0,0", "不能是第一个"},
                 {"AddClipLine\n400,400\n300,300\n@esc", ""},
                 {"DelClipLine\n77,0", ""},
                 {"DelClipLine\n1400,0\n2000,0", "不能是第一个"},
                 {"DelClipLine\n400,400\n1400,0", "相邻的前后两个夹点"},
                 {"MoveClipLine\n400,400\n400,400", "相邻的前后两个夹点"},
                 {"MoveClipLine\n400,400\n1000,400\n\n", ""},
                 {"MoveClipLine\n400,400\n1000,400\n90\n0", ""},
                 {"MoveClipLine\n400,400\n1000,400\n90\n1e12", "坐标必须在"},
                 {"RotateClipLine\n400,400\n77,0", "相邻的前后两个夹点"},
                 {"RotateClipLine\n400,400\n1000,400\n-45", ""}});
}

TEST_F(DesignCommands, AStraightOfAnyRouteTakesTheSpacingTyped) {
  // The second call adds route 1 and leaves route 0 in the drawing, so the base at y = 900 belongs
  // to another route than the straight to be moved.
  StartWithLines({{0, 900}, {2000, 900}});
  StartWithLines(kHump, {}, 1);
  Play("PlaneLineSpace\n700,400\n150,900\n450");
  // The straight stays below the base at 900 - 450 = 450, and its ends follow the slopes to x =
  // 450 and 1400 - 450 = 950.
  ExpectPoints(StoredRoute(1).right, {{0, 0}, {450, 450, 500}, {950, 450, 600}, {1400, 0}, {2000, 0}});
  EXPECT_THAT(EntitiesOn<KdDbCircle>("交点").at(0)->center, IsAt(450, 450));
}

TEST_F(DesignCommands, SpacingNeedsAStraightABaseAndRoom) {
  Pen().Line({0, 900}, {2000, 900});
  Pen().Circle({0, 1200}, 50);
  // A plain line serves as the base but cannot be the straight that is moved. A circle, the
  // straight itself and a negative spacing are turned down silently. With a spacing of 5 the
  // straight would lie at y = 895, above the point (700, 700) where the outer legs cross, so its
  // ends would change places.
  ExpectRefused(kHump, {},
                {{"PlaneLineSpace\n150,900", ""},
                 {"PlaneLineSpace\n730,400\n730,400", ""},
                 {"PlaneLineSpace\n730,400\n150,900\n-1", ""},
                 {"PlaneLineSpace\n730,400\n50,1200\n5", ""},
                 {"PlaneLineSpace\n730,400\n150,900\n5", "无法按此线间距移动直线"}});
}

TEST_F(DesignCommands, TheCheckNamesEachCurveThatBreaksARule) {
  StartWithLines(kCorner);
  EXPECT_THAT(Play("PlaneCheck"), HasSubstr("没有检查出错误"));

  // The left line turns by 0.2 at R 300, which leaves 20 m of arc.
  StartWithLines({{0, 0}, {500, 0, 333, 10, 40}, {900, 400, 0}, {1500, 400}, {2000, 410}},
                 {{0, 900}, {500, 900}, {500 + 900 * std::cos(0.2), 900 + 900 * std::sin(0.2)}});
  // The fork point takes no number, so the point at (1500, 400) is the second. It turns by about
  // 0.02, and R 300 with two transitions of 40 m leaves an arc of 300 * 0.02 - 40 = -34 m. A
  // finding on the left line starts on a line of its own.
  const std::string printed = Play("PlaneCheck");
  for (const char* finding :
       {"主线 右线 交点1:半径333不在标准系列之内", "主线 右线 交点1:缓和曲线长度10.000000小于最小限定值20",
        "主线 右线 交点2:圆曲线长度-34.0", "主线 左线 交点1:\n圆曲线长度20.000000小于最小限定值25"})
    EXPECT_THAT(printed, HasSubstr(finding));
  EXPECT_THAT(printed, Not(HasSubstr("没有检查出错误")));

  // The writer is a temporary that ends with this statement, so the configuration is closed again
  // before the next check reads it. For this vehicle type an arc of 20 m is long enough.
  CPlaneConfigSvr(OpenMode::Write)->vehicleType = VehicleType::B;
  EXPECT_THAT(Play("PlaneCheck"), Not(HasSubstr("左线")));
}

namespace {

// T = (R + p) tan(α / 2) + m of a curve with two transitions of length l, where p = l² / 24R - l⁴ / 2688R³ and
// m = l / 2 - l³ / 240R².
double TangentLength(double radius, double l, double deflection) {
  // For R 1000, l = 60 and 30° this gives p = 0.15 and m = 29.999, so T = 1000.15 * tan 15° +
  // 29.999 = 297.99.
  const double p = l * l / (24 * radius) - std::pow(l, 4) / (2688 * std::pow(radius, 3));
  const double m = l / 2 - std::pow(l, 3) / (240 * radius * radius);
  return (radius + p) * std::tan(deflection / 2) + m;
}

}  // namespace

TEST_F(DesignCommands, TheCheckNamesCurvesWhoseTangentsOverlapAndByHowMuch) {
  // JD1 turns left by 30° and JD2 back, both at R 1000 with transitions of 60 m; the three segments are a, s and e.
  const double angle = kPi / 6, t = TangentLength(1000, 60, angle), fits = 0.001;
  // The middle segment holds the tangents of both curves and therefore needs 2t, while the outer
  // ones need t. The millimetre of room keeps rounding from being reported as an overlap.
  const struct {
    double a, s, e;
    std::vector<std::string> findings;
  } cases[] = {
      {t + fits, 2 * t + fits, t + fits, {}},
      {t - 0.5, 2 * t + fits, t + fits, {"主线 右线 起点与JD1:切线重叠0.500m"}},
      {t + fits, 2 * t - 2, t + fits, {"主线 右线 JD1与JD2:切线重叠2.000m"}},
      {t + fits, 2 * t + fits, t - 0.25, {"主线 右线 JD2与终点:切线重叠0.250m"}},
      {t - 1, 2 * t - 3, t - 2, {"起点与JD1:切线重叠1.000m", "JD1与JD2:切线重叠3.000m", "JD2与终点:切线重叠2.000m"}},
  };
  for (const auto& [a, s, e, findings] : cases) {
    SCOPED_TRACE(testing::Message() << a << " " << s << " " << e);
    // JD2 turns back by the same angle, so the last segment is level again and ends at the same y.
    const double x = a + s * std::cos(angle), y = s * std::sin(angle);
    StartWithLines({{0, 0}, {a, 0, 1000, 60, 60}, {x, y, 1000, 60, 60}, {x + e, y}});
    const std::string printed = Play("PlaneCheck");
    for (const std::string& finding : findings) EXPECT_THAT(printed, HasSubstr(finding));
    // Where nothing overlaps, the word for an overlap must not be printed at all.
    EXPECT_EQ(printed.find("切线重叠") == std::string::npos, findings.empty()) << printed;
  }

  // Both curves overlap the start and each other, on the left line too, where a finding stands on a line of its own.
  const double t1 = TangentLength(3000, 60, kPi / 4), t2 = TangentLength(1000, 70, kPi / 4);
  // The first tangent is about 1272.66 m long but has 800 m, an overlap of 472.66 m. The segment
  // between the curves is 600 * √2 = 848.53 m long and has to hold both tangents. The last
  // segment, 1200 m, has room enough for the second.
  const Points overlapping{{0, 0}, {800, 0, 3000, 60, 60}, {1400, 600, 1000, 70, 70}, {2600, 600}};
  StartWithLines({{0, -900}, {2600, -900}}, overlapping);
  const std::string printed = Play("PlaneCheck");
  EXPECT_THAT(printed, HasSubstr(fmt::format("主线 左线 起点与JD1:\n切线重叠{:.3f}m", t1 - 800)));
  EXPECT_THAT(printed, HasSubstr(fmt::format("主线 左线 JD1与JD2:\n切线重叠{:.3f}m", t1 + t2 - 600 * std::sqrt(2))));
  EXPECT_THAT(printed, Not(HasSubstr("没有检查出错误")));
}

TEST_F(DesignCommands, AReverseCurveKeepsThePointPickedFirst) {
  StartWithLines(kStep);
  // The empty answer accepts the offered straight of 20 m. The point picked second is the one that
  // moves, to leave that length between the curves.
  Play("ReverseCurve\n900,0\n1200,30\n\n");
  EXPECT_THAT(StoredRoute().right.nodes[1].position, IsAt(900, 0));
  EXPECT_NEAR(StraightAfter(StoredRoute().right, 1), 20, 1e-6);

  // In the opposite order the second point of the line stays, and the first has to give way.
  Play("UNDO\nReverseCurve\n1200,30\n900,0\n5");
  EXPECT_THAT(StoredRoute().right.nodes[2].position, IsAt(1200, 30));
  EXPECT_NEAR(StraightAfter(StoredRoute().right, 1), 5, 1e-6);
}

TEST_F(DesignCommands, AReverseCurveNeedsTwoCurvesBetweenParallels) {
  // On the left line the legs outside (500, 500) and (900, 900) differ in direction, since the
  // last one climbs by 50 m over 600 m. The point at (1500, 950) has a radius of 0 and is
  // therefore a fork point. An end of the line, or points of two different lines, are refused as
  // well, and a huge length must fail without changing the route.
  ExpectRefused(kStep, {{0, 500}, {500, 500}, {900, 900}, {1500, 950, 0}, {2000, 1450}},
                {{"ReverseCurve\n2200,30", "创建反向曲线失败"},
                 {"ReverseCurve\n0,0\n900,0", "创建反向曲线失败"},
                 {"ReverseCurve\n900,0\n500,500", "创建反向曲线失败"},
                 {"ReverseCurve\n1200,30\n2200,30", ""},
                 {"ReverseCurve\n900,0\n1200,30\n@esc", ""},
                 {"ReverseCurve\n900,0\n1200,30\n0", "夹直线长度无效"},
                 {"ReverseCurve\n900,0\n1200,30\n1e300", "创建反向曲线失败"},
                 {"ReverseCurve\n500,500\n900,900", "不平行"},
                 {"ReverseCurve\n900,900\n1500,950", "不能选择岔心"}});
}

TEST_F(DesignCommands, AConcentricCurveIsSelectedInThePanel) {
  // The base must be an inner point, and the other pick an inner point of the opposite line. In
  // the last script the widening uses up the whole radius: 450 - 5 - 445 = 0.
  ExpectRefused(kCorner, kInsideCorner,
                {{"ConcentriCircles\n50,50", "设计同心圆失败"},
                 {"ConcentriCircles\n0,0", "不能是第一个"},
                 {"ConcentriCircles\n900,0\n900,0", "不是基点对面合法的交点"},
                 {"ConcentriCircles\n900,0\n895,900", "不能是第一个"},
                 {"ConcentriCircles\n900,0\n895,5\n-1", "加宽值不合法"},
                 {"ConcentriCircles\n900,0\n895,5\n445", "设计同心圆失败"}});

  // The empty answer means no widening, so the inner curve gets 450 - 5 = 445.
  Play("ConcentriCircles\n900,0\n895,5\n\n");
  EXPECT_EQ(Shown("102.102") + Shown("102.107") + " " + Shown("102.109"), "左线JD1 445");
  // Seen from the inner curve the other one lies outside, so spacing and widening are added: 445 +
  // 5 + 0.6 = 450.6, and the stored radius is 451.
  Play("ConcentriCircles\n895,5\n900,0\n0.6");
  EXPECT_EQ(Shown("102.102"), "右线");
  EXPECT_EQ(EntitiesOn<KdDbArc>("主线_右线").at(0)->radius, 451);
}

TEST_F(DesignCommands, TheBellMouthIsBuiltAsTheDialogCalculatedIt) {
  StartWithLines(kStep);
  // Read before the command runs, because the design shortens this straight by the 10 m typed in
  // the script.
  const double firstStraight = StraightAfter(StoredRoute().right, 0);
  const std::string printed = Play(R"(BellDesign

                                      150,0
                                      -10
                                      1750,30
                                      @set 172 599.7
                                      @set 145 24
                                      @click 3
                                      @print 171
                                      @print 135
                                      @print 141
                                      @print 144
                                      @print 146
                                      @click 确定)");
  const CPlaneLine line = StoredRoute().right;
  const CurveElements &platform = line.nodes[1].curve, &second = line.nodes[2].curve;
  // The radius typed as 599.7 is cut to whole metres and not rounded.
  EXPECT_EQ(line.nodes[1].radius, 599);
  EXPECT_NEAR(StraightAfter(line, 0), firstStraight - 10, 1e-6);
  EXPECT_NEAR(StraightAfter(line, 1), 24, 1e-6);
  // The dialog printed these values before OK was clicked. Comparing them with the stored line
  // shows that the curves built are the ones it had calculated, with the total made up of both
  // curves and the straight of 24 m.
  EXPECT_THAT(printed,
              HasSubstr(fmt::format("300\n{}\n({:.2f},0.00)\n{}\n24\n", RoundToDecimals(5, platform.circularLength),
                                    platform.zh.x, RoundToDecimals(4, platform.length + 24 + second.length))));
}

TEST_F(DesignCommands, OkCalculatesTheBellMouthFirst) {
  StartWithLines(kStep);
  // Nothing asks for a calculation after the straight is set to 31, so OK has to take in the new
  // value itself before it builds.
  EXPECT_THAT(Play("BellDesign\n2\n1750,30\n\n150,0\n@set 145 31\n@click 确定"), HasSubstr("前后夹直线平行"));
  EXPECT_NEAR(StraightAfter(StoredRoute().right, 1), 31, 1e-6);
}

TEST_F(DesignCommands, AShortenedBellMouthMakesTwoPointsOfOne) {
  // A corner of 60°, and 5 m outside it a curve of R 305 that ties two curves of R 300 to a turn of 30° each. With a
  // straight of 20 m between them they lie 104.367 m before the corner, so the first starts 75.056 m after the
  // present one, 450 tan 30° before the corner.
  const double endX = 900 + 700 * std::cos(kPi / 3), endY = 700 * std::sin(kPi / 3);
  StartWithLines({{0, 0}, {900, 0, 450, 0, 0}, {endX, endY}}, {{0, -5}, {900 + 5 * std::tan(kPi / 6), -5, 305, 0, 0}});
  const std::string rows = "@set 172 300\n@set 129 0\n@set 132 0\n@set 127 300\n@set 130 0\n@set 133 0\n";
  // The third pick lies on the slanted leg, 200 m to the right of the corner and 200 tan 60° =
  // 346.41 above it. The fourth is the corner of the outer line, at x = 900 + 5 tan 30° = 902.9.
  const std::string design = "BellDesign\n3\n150,0\n75.0555\n1100,346.41\n902.9,-5\n@set 145 20\n" + rows;
  Play(design + "@click 确定");
  CPlaneLine line = StoredRoute().right;
  ASSERT_EQ(line.nodes.size(), 4u);
  EXPECT_EQ(std::tuple(line.nodes[1].radius, line.nodes[2].radius), std::tuple(300, 300));
  // The present curve starts at 900 - 450 tan 30° = 640.19, and the new one 75.056 m later at
  // 715.25. Its tangent is 300 tan 15° = 80.38 m long, which puts the first point at x = 795.63.
  EXPECT_THAT(line.nodes[1].position, IsAt(795.633, 0, 1e-3));
  EXPECT_NEAR(StraightAfter(line, 1), 20, 1e-3);

  // Tied to the same curve, 30 m of straight would not join the second straight: the designer is told so, and the
  // line is left as it was.
  Play("UNDO");
  // The dialog stays open when OK fails, so the script clicks it a second time and then has to
  // cancel.
  EXPECT_THAT(Play(design + "@set 145 30\n@click 确定\n@click 确定\n@click 取消"), HasSubstr("无法设计喇叭口"));
  EXPECT_EQ(StoredRoute().right.nodes.size(), 3u);
}

TEST_F(DesignCommands, CurvesWhoseTransitionsDoNotFitAreRefused) {
  // 6 m apart, two curves of R 300 with a straight of 20 m turn by 0.0732 each, less than their transitions of 40 m.
  const Points step{{0, 0}, {1000, 0, 300, 40, 40}, {1030, 6, 300, 40, 40}, {2000, 6}};
  // Two transitions of 40 m use up 40 / 300 = 0.133 of turn, so the arc would be 300 * 0.0732 - 40
  // = -18 m long.
  ExpectRefused(
      step, {},
      {{"ReverseCurve\n1000,0\n1030,6\n20", "创建反向曲线失败"},
       {"BellDesign\n1\n550,0\n0\n1550,6\n@set 145 20\n@click 确定\n@click 确定\n@click 取消", "无法设计喇叭口"},
       {"BellDesign\n2\n550,0\n0\n1550,6\n@set 145 20\n@click 确定\n@click 确定\n@click 取消", "无法设计喇叭口"}});
  // The centre line must still reach the end of the route after the failed attempts.
  EXPECT_THAT(StoredRoute().right.centreLine.endPoint(), IsAt(2000, 6));
}

TEST_F(DesignCommands, ABellMouthWithoutASolutionChangesNothing) {
  // The two straights must differ, belong to one line, be parallel and not follow each other
  // directly. The script that clicks 3 and then cancels has a result, but cancelling leaves the
  // route as it was. In the last one a shift of 5000 m is far longer than the first straight of
  // 900 m.
  ExpectRefused({{0, 0}, {900, 0}, {1200, 90}, {2200, 90}, {2200, 1500}}, {{0, 500}, {900, 500}},
                {{"BellDesign\n4", ""},
                 {"BellDesign\n1\n150,0\n0\n150,0", "平移直线失败"},
                 {"BellDesign\n2\n150,0\n0\n1030,39", "平移直线失败"},
                 {"BellDesign\n1\n150,0\n0\n150,500", "平移直线失败"},
                 {"BellDesign\n1\n150,0\n0\n2200,1150", ""},
                 {"BellDesign\n1\n1030,39\n0\n2200,1150", "不平行"},
                 {"BellDesign\n3\n150,0\n0\n1030,39\n77,77", ""},
                 {"BellDesign\n1\n150,0\n0\n1550,90\n@set 145 20\n@click 3\n@click 取消", ""},
                 {"BellDesign\n1\n150,0\n5000\n1550,90\n@click 确定\n@click 确定\n@click 取消", "无法设计喇叭口"}});
}
