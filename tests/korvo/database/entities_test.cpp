/*
 * Checks what single entities draw, how large they are, and how they transform and split. Most
 * expected boxes are worked out by hand from simple sizes: a Chinese character is as wide as the
 * text is high, a digit 0.62 of that. The tests read entities either through extents or through
 * Drawn, which records the paths, fills and text runs that draw sends it.
 */
#include "tests/korvo/database/fixtures.h"

namespace database_test {
namespace {

std::vector<double> Xyz(const KdGePoint3d& point) { return {point.x, point.y, point.z}; }

std::vector<std::string> LinesOf(const KdDbEntity& entity) {
  const Drawn drawn(entity);
  std::vector<std::string> lines;
  for (const auto& run : drawn.runs) lines.push_back(run.text);
  return lines;
}

TEST(DbText, IsPlacedByItsAlignment) {
  using H = KdTextHorzMode;
  using V = KdTextVertMode;
  const struct {
    H horizontal;
    V vertical;
    double rotation;
    std::vector<double> box;
  } cases[] = {
      {H::Left, V::Baseline, 0, {0, 0, 4, 4}},      {H::Left, V::Top, 0, {20, -4, 24, 0}},
      {H::Right, V::Baseline, 0, {16, 0, 20, 4}},   {H::Middle, V::Middle, 0, {18, -2, 22, 2}},
      {H::Middle, V::Baseline, 0, {18, -2, 22, 2}}, {H::Center, V::Baseline, kHalfPi, {16, -2, 20, 2}},
      {H::Aligned, V::Baseline, 1, {0, 0, 20, 20}}, {H::Fit, V::Baseline, 1, {0, 0, 20, 4}},
  };
  // Two characters of height 4 at half width make a box of 4 by 4. Left on the baseline starts at
  // the position, the origin, while the others use the alignment point at x = 20. Aligned and Fit
  // span both points and ignore the rotation: Aligned scales the height along, from 4 to 20, and
  // Fit keeps it at 4.
  for (const auto& [horizontal, vertical, rotation, box] : cases) {
    KdDbText text;
    text.text = "车站";
    text.height = 4;
    text.widthFactor = 0.5;
    text.alignmentPoint = {20, 0};
    text.horizontalMode = horizontal;
    text.verticalMode = vertical;
    text.rotation = rotation;
    EXPECT_THAT(Corners(text.extents()), Near(box)) << int(horizontal) << ' ' << int(vertical);
  }
}

TEST(DbText, ItsPositionFollowsItsAlignmentPointUnlessAFileGaveIt) {
  KdDbDatabase database;
  KdDbText text;
  text.text = "12";
  text.height = 10;
  text.horizontalMode = KdTextHorzMode::Right;
  // The first text has its position worked out from its alignment point: two digits of height 10
  // are 12.4 wide, so it starts at -12.4. The second is appended with a handle, as if read from a
  // file, and keeps the position it has.
  const auto made = Append(database.modelSpace(), text), read = database.modelSpace().append(text.clone(), 500);
  EXPECT_THAT(Xyz(KdDbPtr<KdDbText>(made)->position), Near({-12.4, 0, 0}));
  // Opening for writing without a change must not move the text. Only the new contents below do,
  // where one character 10 wide gives -10.
  EXPECT_EQ(KdDbPtr<KdDbText>(read, OpenMode::Write)->position.x, 0);
  EXPECT_EQ(KdDbPtr<KdDbText>(read)->position.x, 0);
  KdDbPtr<KdDbText>(read, OpenMode::Write)->text = "站";
  EXPECT_EQ(KdDbPtr<KdDbText>(read)->position.x, -10);
}

TEST(DbText, ShowsCodesResolvedAndLinesWrapped) {
  const struct {
    std::string contents;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"30%%D %%p2 %%c6 %%u5%%% %%065 9%%", 0, {"30° ±2 Ø6 5% A 9%%"}},
      {"{\\fSimSun|b0;\\H2x;\\L桥\\l}\\P\\S1^2;\\{\\\\\r\nend\\", 0, {"桥", "1/2{\\", "end\\"}},
      {"\\Hunended", 0, {"\\Hunended"}},
      {"\\Lx\\H2x;y\\Az", 0, {"xy\\Az"}},
      {"地铁一号线 12 34567890", 3, {"地铁一", "号线", "12", "34567890"}},
  };
  // Codes that are not complete stay as text, such as a final %% or a \H without its semicolon. In
  // the wrapped case three characters fill the width of 3. "12" needs 1.24 and does not fit after
  // two of them, and the long number stays whole although it is wider than a line.
  for (const auto& [contents, width, lines] : cases) {
    KdDbMText text;
    text.contents = contents;
    text.height = 1;
    text.width = width;
    EXPECT_EQ(LinesOf(text), lines);
  }
}

TEST(DbText, ManyLinesHangFromTheirAttachment) {
  using A = KdTextAttachment;
  const std::pair<A, std::vector<double>> cases[] = {
      {A::TopLeft, {0, -8, 6, 0}}, {A::MiddleCenter, {-3, -4, 3, 4}}, {A::BottomRight, {-6, 0, 0, 8}}};
  // The longer line has two characters of 3, so the box is 6 wide. Its height of 8 is one line of
  // 3 and a step of 5 to the next.
  for (const auto& [attachment, box] : cases) {
    KdDbMText text;
    text.contents = "左线\\P右";
    text.height = 3;
    text.attachment = attachment;
    EXPECT_THAT(Corners(text.extents()), Near(box));
  }
}

TEST(DbEntities, TransformsMoveEveryKindAlike) {
  KdDbDatabase database;
  Append(Block(database, "mark"), KdDbLine({1, 1}, {2, 4}));
  KdDbBlockReference reference({3, 1}, Block(database, "mark").objectId());
  reference.rotation = kHalfPi;
  const auto bulged = KdGeCurve::polyline({{{0, 0}, 0.7}, {{5, 1}}});
  KdDbHatch hatch;
  hatch.loops = {bulged.vertices()};
  KdDb2dPolyline old;
  old.vertices = {{{{0, 0}, 0.7}}, {{{90, 90}}, true}, {{{5, 1}}}};
  const KdDbArc arc({1, 2}, 3, 6, 2), wholeTurn({1, 2}, 3, 0, kTwoPi);
  const KdDbCircle circle({1, 2}, 3);
  const KdDbPolyline wide(bulged, 2);

  // A quarter turn with an even scale maps an upright box exactly to the box of the moved entity.
  // At other angles the transformed box would be larger and the comparison would not hold. The
  // mirrored variant also reverses the sense of arcs and bulges.
  const auto turn = KdGeMatrix3d::rotation(kHalfPi, {7, 7}) * KdGeMatrix3d::scaling({2, 2, 2});
  for (const auto& transform : {turn, turn * KdGeMatrix3d::scaling({-1, 1, 1})})
    for (const auto* entity :
         std::vector<const KdDbEntity*>{&reference, &hatch, &old, &arc, &wholeTurn, &circle, &wide}) {
      const auto moved = entity->clone();
      moved->transformBy(transform);
      EXPECT_THAT(Corners(moved->extents()), Near(Corners(transform * entity->extents()))) << typeid(*entity).name();
    }
}

TEST(DbEntities, PiecesKeepKindPropertiesAndHeights) {
  KdDbCircle circle({0, 0, 9}, 2);
  circle.layer = "ring";
  const auto arcs = circle.splitAt(std::vector<KdGePoint3d>{{0, 2}, {-2, 0}});
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(dynamic_cast<const KdDbArc&>(*arcs[0]).center, circle.center);
  EXPECT_EQ(arcs[1]->layer, "ring");
  // The first piece starts at the first cut and runs a quarter turn to the second. With radius 2
  // that is pi, and the rest is 3 pi.
  EXPECT_THAT((std::vector{arcs[0]->geometry().length(), arcs[1]->geometry().length()}), Near({kPi, 3 * kPi}));

  const std::vector<KdGePoint3d> cut{{4, 0}};
  const auto lines = KdDbLine({0, 0, 10}, {8, 0, 20}).splitAt(cut);
  // The cut is given at height 0, but the piece takes its height from the line: halfway from 10 to
  // 20 is 15.
  EXPECT_THAT(Xyz(dynamic_cast<const KdDbLine&>(*lines.at(1)).start), Near({4, 0, 15}));

  KdDb3dPolyline slope;
  slope.vertices = {{{{0, 0, 0}}}, {{{2, 0, 6}}}, {{{10, 0, 2}}}};
  const auto slopes = slope.splitAt(cut);
  // x = 4 is a quarter of the way from 2 to 10, so the height falls from 6 towards 2 by 1, to 5.
  EXPECT_THAT(Xyz(dynamic_cast<const KdDb3dPolyline&>(*slopes.at(0)).vertices.at(2).point), Near({4, 0, 5}));
}

TEST(DbHatch, DiagonalsCoverTheAreaAndSpareTheHole) {
  constexpr KdGePoint3d kSite{39500000, 3400000};
  KdDbHatch hatch;
  hatch.pattern = kDiagonalPattern;
  hatch.patternScale = 0.1;
  hatch.loops = {KdGeCurve::circle(kSite, 50).vertices(), KdGeCurve::circle(kSite, 20).vertices()};
  const Drawn drawn(hatch);
  double length = 0;
  for (const auto& line : drawn.paths) {
    EXPECT_TRUE((line[1].point - line[0].point).isParallelTo({1, 1}, {.equalVector = 1e-6}));
    length += line[0].point.distanceTo(line[1].point);
  }
  // Parallel lines at an even distance have a total length of area divided by distance.
  // Multiplying back must give the ring between the circles, about 6597, so lines drawn across the
  // hole would show.
  EXPECT_NEAR(length * 0.3175, kPi * (50 * 50 - 20 * 20), 20);

  // A tiny scale would need a vast number of lines and a scale of zero has no spacing at all, so
  // both are drawn as one solid fill.
  for (const double scale : {1e-6, 0.0}) {
    hatch.patternScale = scale;
    EXPECT_EQ(Drawn(hatch).fills, 1);
  }
}

TEST(DbOrdinateDimension, ShowsItsOrdinateAlongTheLeadersEnd) {
  KdDbOrdinateDimension dimension;
  dimension.origin = {2, 0};
  dimension.definingPoint = {14.5, 0};
  dimension.leaderEndPoint = {14.5, -10};
  EXPECT_THAT(LinesOf(dimension), testing::ElementsAre("12.50"));

  dimension.text = "电力";
  dimension.textHeight = 3;
  dimension.textGap = 1;
  // The leader ends downwards at y = -10, so the text runs along it. After the gap of 1, its
  // length of 6 covers -11 to -17, and its height of 3 lies beside the leader, again 1 away. A
  // further gap takes the whole dimension to -18.
  EXPECT_THAT(Corners(dimension.parts().at(1)->extents()), Near({10.5, -17, 13.5, -11}));
  EXPECT_THAT(Corners(dimension.extents()), Near({10.5, -18, 14.5, 0}));
}

}  // namespace
}  // namespace database_test
