// Pointing at a line with the mouse while all of it is in view, so that a pixel is wider than any tolerance.
#include "korvo/editor/view.h"
#include "tests/ferrana/support/profile_test.h"

using testing::HasSubstr;

namespace {

class MousePicks : public ProfileTest {
 protected:
  // The first half of a double click answers a prompt like any click. The offset is in pixels.
  static std::string ClickBeside(const KdGePoint3d& point, const KdGeVector3d& offset) {
    const KdGePoint3d at = point + offset * kdedUnitsPerPixel();
    return fmt::sprintf("@dblclick %.6f,%.6f\n", at.x, at.y);
  }

  static constexpr KdGeVector3d kSlips[] = {{3, 3}, {-3, 3}, {3, -3}, {-3, -3}};
};

}  // namespace

TEST_F(MousePicks, FindAnIntersectionPointAmongItsLabels) {
  StartWith(RouteThrough({{0, 0}, {800, 0}, {1400, 300}}));
  for (const auto& slip : kSlips) {
    Play("MovePlaneNode\n" + ClickBeside({800, 0}, slip) + "810,-20");
    EXPECT_THAT(StoredRoute().right.nodes[1].position, IsAt(810, -20));
    Play("UNDO");

    Play("@set 102.107 起点\n" + ClickBeside({800, 0}, slip));
    EXPECT_EQ(Shown("102.107"), "JD1");
  }
  Play("DelPlaneNode\n803,0");
  EXPECT_EQ(StoredRoute().right.nodes.size(), 3) << "a typed point is not snapped";
}

TEST_F(MousePicks, LandOnTheLineAndNotOnTheTipOfATick) {
  StartWith(RouteThrough({{0, 0}, {1500, 0}}));
  for (const auto& slip : kSlips)
    EXPECT_THAT(Play("GetStakeByPos\n" + ClickBeside({500, 0}, slip)), HasSubstr("X=0.0000"));
}

TEST_F(MousePicks, FindAGradePointBesideItsCurve) {
  StartProfile(RouteThrough({{0, 0}, {3000, 0}}));
  for (const auto& slip : kSlips) {
    LayGrades({{0, 70}, {1000, 50, 5000}, {3000, 90}});
    Play("ZOOM E");
    Play("MoveVerticalNode\n" + ClickBeside({200, 50}, slip) + "240,55");
    EXPECT_THAT(GradePoints()[1].point, IsAt(1200, 55));
  }
}
