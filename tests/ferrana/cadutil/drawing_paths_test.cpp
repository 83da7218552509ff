/*
 * Checks that the file names of plans and profiles can be derived from each other, and that a
 * misfit gives an empty path.
 */
#include "ferrana/cadutil/drawing_paths.h"

#include <gmock/gmock.h>

namespace {

TEST(DrawingPaths, LeadFromPlanToProfilesAndBackWhateverTheNamesHold) {
  // The folder contains a profile's ending and the plan's name contains "_" and ".". So only the
  // file name may be rewritten, and the line's name starts after the last "_" before the ending.
  const std::filesystem::path plan = "/my_work/v1.2/a_左线_纵断面/Line_2.5.dxf";
  const auto right = GetRightProfilePath(plan, "方案线1"), left = GetLeftProfilePath(plan, "方案线1");

  EXPECT_EQ(right, plan.parent_path() / "Line_2.5_方案线1_右线_纵断面.dxf");
  EXPECT_EQ(RightToLeftProfilePath(right), left);
  EXPECT_EQ(LeftToRightProfilePath(left), right);
  for (const auto& profile : {right, left}) {
    EXPECT_EQ(GetPlanePathFromProfile(profile), plan);
    EXPECT_EQ(GetLineNameFromProfile(profile), "方案线1");
  }
  EXPECT_EQ(GetSingleSheetPath(right), plan.parent_path() / "Line_2.5_方案线1_右线_纵断面_单张出图.dxf");
}

TEST(DrawingPaths, AreEmptyForWhatDoesNotFit) {
  EXPECT_EQ(GetRightProfilePath("", "主线"), "");
  EXPECT_EQ(GetRightProfilePath("/p/plan.dxf", "../../x"), "");
  EXPECT_EQ(GetLeftProfilePath("/p/plan.dxf", "a\\b"), "");
  EXPECT_EQ(LeftToRightProfilePath("/p/plan_主线_右线_纵断面.dxf"), "");
  EXPECT_EQ(GetPlanePathFromProfile("/p/my_plan_2.dxf"), "");
  // The "_" in the folder must not pass for the one between plan and line.
  EXPECT_EQ(GetLineNameFromProfile("/p_q/主线_右线_纵断面.dxf"), "");
  EXPECT_EQ(GetSingleSheetPath(""), "");
}

}  // namespace
