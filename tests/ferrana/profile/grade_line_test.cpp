/*
 * These tests lay grade points given in metres and then read back what a redraw makes of them:
 * corrected points, curve elements, drawn lines and arcs, and the figures in the bands. Laying
 * already applies the rules, such as the steepest grade and the smallest change that keeps a
 * curve, so the stored points may differ from those passed in. Points keep X in metres, whereas
 * drawn entities have it divided by 5 at 1:5000. Both lines of the route start at 1230, which the
 * expected chainages build on.
 */
#include <algorithm>
#include <limits>

#include "tests/ferrana/support/profile_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class DrawnGrades : public ProfileSheetTest {
 protected:
  DrawnGrades() {
    CPlaneRoute route = StraightDoubleRoute(2000, 5);
    route.right.startStake = route.left.startStake = 1230;
    StartProfile(route);
  }

  static std::vector<KdGePoint3d> Places() {
    std::vector<KdGePoint3d> places;
    for (const CVerticalNode& node : GradePoints()) places.push_back(node.point);
    return places;
  }

  // What the bands say when only this one is drawn.
  static std::vector<std::string> BandTexts(VerticalItemType type) {
    // The list is replaced for good, so the band stays the only one until the next call, and the
    // entities looked up after a call belong to it.
    Profile()->bands = {{.type = type}};
    Profile()->Redraw();
    return TextsOn("竖曲线栏目内容");
  }
};

TEST_F(DrawnGrades, AnEmptyOrLevelLineSpansTheWholeRoute) {
  LayGrades({});
  EXPECT_THAT(Places(), ElementsAre(IsAt(0, 75), IsAt(2000, 75)));
  // A level line counts as not designed and gives way to the default at 75 m over the whole route.
  // A rise of 1 m is enough to keep the points, even if they cover just 200 m.
  LayGrades({{100, 60}, {300, 60}});
  EXPECT_THAT(Places(), ElementsAre(IsAt(0, 75), IsAt(2000, 75)));
  LayGrades({{100, 60}, {300, 61}});
  EXPECT_THAT(Places(), ElementsAre(IsAt(100, 60), IsAt(300, 61)));
}

TEST_F(DrawnGrades, ASteepGradeIsFlattenedAndCarriesOnDownTheLine) {
  // The steepest grade is 40 per mille, 4 m in 100 m. A point is judged from the corrected one
  // before it: from 104, the 110 at 200 m is again too steep and becomes 108, and from there 90
  // becomes 104.
  LayGrades({{0, 100}, {100, 110}, {200, 110}, {300, 90}});
  EXPECT_THAT(Places(), ElementsAre(IsAt(0, 100), IsAt(100, 104), IsAt(200, 108), IsAt(300, 104)));
}

TEST_F(DrawnGrades, OnlyAChangeOfGradeAboveTheConditionKeepsItsRadius) {
  // 3, 5 and 7.1 per mille: the first change is the condition itself.
  LayGrades({{0, 60.1}, {300, 61, 5000}, {600, 62.5, 5000}, {1600, 69.6}});
  const auto nodes = GradePoints();
  EXPECT_EQ(nodes[1].radius, 0);
  // Without a radius the curve shrinks to the point itself, so its start is still a usable place.
  EXPECT_THAT(nodes[1].curve.zh, IsAt(300, 61));
  EXPECT_EQ(nodes[2].radius, 5000);
  EXPECT_EQ(EntitiesOn<KdDbPolyline>("竖曲线").size(), 1);
}

TEST_F(DrawnGrades, ASagIsComputedAndDrawn) {
  ProfileSettings()->showNodeNumbers = true;
  LayGrades({{0, 70}, {500, 65, 5000}, {1000, 70}});
  const auto nodes = GradePoints();
  const VerticalCurveElements& curve = nodes[1].curve;
  EXPECT_TRUE(curve.isSag);
  // The grade changes from -10 to 10 per mille: T = 5000 × 0.02 / 2 = 50, and E = 50² / (2 × 5000)
  // = 0.25.
  EXPECT_NEAR(curve.tangent, 50, 1e-9);
  EXPECT_NEAR(curve.length, 99.9967, 1e-4);
  EXPECT_NEAR(curve.external, 0.25, 1e-4);

  const KdDbPtr<const KdDbLine> incoming(nodes[1].incomingId), outgoing(nodes[1].outgoingId);
  // The tangent is measured along the slope, so its 50 m cover 49.9975 m in plan, and 450.0025 / 5
  // = 90.0005.
  EXPECT_THAT(incoming->end, IsAt(90.0005, 65.5));
  EXPECT_THAT(outgoing->start, IsAt(109.9995, 65.5));
  // Neighbouring points share the line between them, so whoever erases or replaces it through one
  // point has to mind the other.
  EXPECT_EQ(nodes[2].incomingId, nodes[1].outgoingId);
  const KdGeCurve arc = EntitiesOn<KdDbPolyline>("竖曲线").at(0)->geometry();
  EXPECT_TRUE(arc.startPoint().isEqualTo(incoming->end) && arc.endPoint().isEqualTo(outgoing->start));
  EXPECT_THAT(KdDbPtr<const KdDbCircle>(nodes[1].circleId)->center, IsAt(100, 65));
  ASSERT_THAT(TextsOn("变坡点标签"), ElementsAre("N-1"));
  EXPECT_THAT(FindText("变坡点标签", "N-1")->alignmentPoint, IsAt(100, 62.5));
}

TEST_F(DrawnGrades, ThePolylineLeadsForwardsWhateverThePoints) {
  const struct {
    const char* name;
    std::vector<GradePointAt> points;
    double transition = 0;
  } cases[] = {
      {"negative radius", {{0, 60}, {500, 70, -5000}, {1000, 60}}},
      {"huge radius", {{0, 60}, {500, 70, std::numeric_limits<int>::max()}, {1000, 60}}},
      {"overlapping curves", {{0, 60}, {400, 70, 9000}, {500, 68, 9000}, {1000, 78}}},
      {"one x twice", {{0, 60}, {500, 70, 5000}, {500, 65, 5000}, {1000, 60}}},
      {"out of order", {{500, 70, 5000}, {0, 60}, {1000, 60}}},
      {"not a number", {{0, 60}, {NAN, 70, 5000}, {500, 61}, {1000, 60}}},
      {"transitions without room", {{0, 60}, {500, 70, 300}, {1000, 60}}, 40},
      {"transitions with room", {{0, 60}, {500, 70, 5000}, {1000, 60}}, 40},
  };
  for (const auto& [name, points, transition] : cases) {
    SCOPED_TRACE(name);
    LayGrades(points);
    const CVerticalDataSvr profile = Profile();
    // The transitions are set after laying and then drawn. With 40 per mille of turn, a radius of
    // 300 leaves an arc of 12 m, too short for 40 m of transition; a radius of 5000 gives 200 m.
    for (CVerticalNode& node : profile->right.nodes) node.l1 = node.l2 = transition;
    profile->Redraw();

    const auto& vertices = profile->right.gradePolyline.vertices();
    // X must not run backwards. The overlapping curves would do that, as their tangents of 202.5 m
    // and 180 m share a segment of 100 m.
    EXPECT_TRUE(std::ranges::is_sorted(vertices, {}, [](const KdGeVertex& vertex) { return vertex.point.x; }));
    EXPECT_TRUE(std::ranges::all_of(vertices, &KdGePoint3d::isFinite, &KdGeVertex::point));
    EXPECT_THAT(vertices.front().point, IsAt(0, 60));
    EXPECT_EQ(vertices.back().point.x, 200);
    // One NaN or infinity makes the sum non-finite, so a single check covers the four figures.
    for (const CVerticalNode& node : profile->right.nodes)
      EXPECT_TRUE(std::isfinite(node.grade + node.elevation + node.curve.tangent + node.curve.external));
  }
}

TEST_F(DrawnGrades, ADefaultEndThatBecomesAnInnerPointGetsAPlainArc) {
  LayGrades({});
  const CVerticalDataSvr profile = Profile();
  // The default end lies at 2000 m and 75 m. A point at 2500 m and 85 m adds a grade of 20 per
  // mille, hence T = 5000 × 0.02 / 2 = 50.
  profile->right.nodes[1].radius = 5000;
  profile->right.InsertNode({.point = {2500, 85}});
  profile->Redraw();
  EXPECT_NEAR(profile->right.nodes[1].curve.tangent, 50, 0.01);
}

TEST_F(DrawnGrades, ItsFiguresAreStoredWithoutAnyBand) {
  Profile()->bands.clear();
  LayGrades({{0, 70}, {500, 65, 5000}, {900, 71}});
  const auto nodes = GradePoints();
  EXPECT_DOUBLE_EQ(nodes[1].grade, -10);
  // From -10 to 6 m in 400 m, which is 15 per mille.
  EXPECT_DOUBLE_EQ(nodes[1].gradeDifference, 25);
  EXPECT_DOUBLE_EQ(nodes[1].stake, 1730);
  // The rail in the sag lies 5000 × 0.025² / 8 = 0.3906 m above the point.
  EXPECT_NEAR(nodes[1].elevation, 65.3906, 1e-4);
  // This length is taken in plan, unlike the one in the grade check, which follows the slope.
  EXPECT_DOUBLE_EQ(nodes[2].gradeLength, 400);
}

TEST_F(DrawnGrades, TheBandsGiveItInFigures) {
  using enum VerticalItemType;
  LayGrades({{0, 70}, {500, 65, 5000}, {1000, 70}, {1269.999, 70}});
  EXPECT_THAT(BandTexts(RightVerticalCurves), ElementsAre("R-5000 2T-100.0000 Eo-0.2500"));
  // Chainage, grade and length follow each other from point to point. The last chainage is
  // 2499.999, whose remainder of 99.999 would round to 100.00 and is given as 0.00. Grades appear
  // without their sign, since the stroke shows the direction.
  EXPECT_THAT(BandTexts(RightDesignGrade),
              ElementsAre("30.00", "30.00", "10.00", "500.00", "30.00", "10.00", "500.00", "0.00", "0.00", "270.00"));
  EXPECT_THAT(BandTexts(RightDesignElevation), ElementsAre("70.000", "65.250", "70.000", "70.000"));
  // With three decimals the same place can still be written as 99.999. The curve's ends lie
  // 49.9975 m before and behind 1730, at 1680.0025 and 1779.9975.
  EXPECT_THAT(BandTexts(RightStakeMarks),
              ElementsAre("30.000", StartsWith("80.00"), "30.000", StartsWith("79.99"), "30.000", "99.999"));
  EXPECT_THAT(BandTexts(RightRailElevation), ElementsAre("65.500", "65.500"));
  EXPECT_THAT(BandTexts(LeftDesignGrade), IsEmpty());

  LayGrades({{0, 70}, {250, 71}});
  ProfileSettings()->elevationAtGradePoints = true;
  ProfileSettings()->elevationAtHundreds = true;
  ProfileSettings()->railDecimals = 1;
  // At 1+300 and 1+400, 70 m and 170 m along a grade of 4 per mille.
  EXPECT_THAT(BandTexts(RightRailElevation), ElementsAre("70.0", "71.0", "70.3", "70.7"));
}

TEST_F(DrawnGrades, TheDiagramsDipAndRiseWithIt) {
  LayGrades({{0, 70}, {500, 65, 5000}, {1000, 70}, {1500, 70}});
  BandTexts(VerticalItemType::RightVerticalCurves);  // from -290 to -280
  // The middle of the band is -285, and a sag dips 2.5 below it.
  EXPECT_THAT(EntitiesOn<KdDbPolyline>("竖曲线栏目内容").at(0)->geometry().vertices().at(2).point, IsAt(100, -287.5));

  BandTexts(VerticalItemType::RightDesignGrade);
  std::vector<std::pair<double, double>> strokes;
  for (const KdDbLine* line : EntitiesOn<KdDbLine>("竖曲线栏目内容"))
    if (line->start.x != line->end.x) strokes.emplace_back(line->start.y, line->end.y);
  EXPECT_THAT(strokes, ElementsAre(std::pair(-280, -290), std::pair(-290, -280), std::pair(-285, -285)));
}

TEST_F(DrawnGrades, TheOtherLineIsReadAtThisSheetsScale) {
  LayGrades({{0, 70}, {500, 65, 5000}, {1000, 70}});
  // The copied points were laid at 1:5000. A band that took over their sheet positions would go
  // wrong once the scale is 1:2000. The handle lives no longer than this statement, before the
  // settings change and the redraw.
  if (const CVerticalDataSvr profile = Profile()) profile->left.CopyFrom(profile->right);
  ProfileSettings()->horizontalScale = "1:2000";
  EXPECT_THAT(BandTexts(VerticalItemType::LeftDesignElevation), ElementsAre("70.000", "65.250", "70.000"));
}

}  // namespace
