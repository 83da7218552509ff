/*
 * Builds profiles for tests at two levels. The sheet fixture turns the working database straight
 * into a profile, while the window fixture saves a plan to disk and plays the command that creates
 * the profile from it. LayGrades and GradePoints then write and read the grade line of whichever
 * drawing is the working one.
 */
#include "tests/ferrana/support/profile_test.h"

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/drawing_paths.h"
#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/frame/command_guard.h"

void LayGrades(const std::vector<GradePointAt>& points) {
  TqDocLockWrite lock(*kddbWorkingDatabase());
  lock.Lock();
  // Declared after the lock, so it is destroyed first and the profile is closed while the drawing
  // is still locked.
  const CVerticalDataSvr profile = Profile();
  profile->OwnLine().ClearNodes();
  for (const auto& [x, y, radius] : points)
    profile->OwnLine().nodes.push_back({.point = {x, y}, .radius = radius, .l1 = 0, .l2 = 0});
  profile->Redraw();
}

std::vector<CVerticalNode> GradePoints() { return CVerticalDataSvr(OpenMode::Read)->OwnLine().nodes; }

std::vector<CGroundLine> GroundThrough(const std::vector<std::pair<double, double>>& points) {
  std::vector<CGroundLine> ground;
  for (const auto& point : points) {
    CGroundLine& added = ground.emplace_back();
    std::tie(added.stake, added.elevation) = point;
  }
  return ground;
}

void ProfileSheetTest::StartProfile(CPlaneRoute route, Side side) {
  route.UpdateRoute();
  // Takes in every entity of model space, so the sheet is empty before the profile is created.
  for (const KdDbEntity* entity : database_.modelSpace().entities()) route.drawnIds.push_back(entity->objectId());
  EraseEntities(route.drawnIds);

  EnsureTextStyleHz(5, 1);
  CVerticalDataSvr(ProfileKind(side), OpenMode::Write, nullptr, IfMissing::Create)->route.CopyFrom(route);
}

void ProfileTest::StartSavedPlan(CPlaneRoute route) {
  StartWith(std::move(route));
  CanRunCommand();  // stamps the version, which would otherwise change the plan right after it was saved
  // Makes one level only, so folder_ must already exist.
  std::filesystem::create_directory(PlanFile().parent_path());
  Play("SAVEAS\n@file " + PlanFile().string());
}

void ProfileTest::StartProfile(CPlaneRoute route, Side side) {
  StartSavedPlan(std::move(route));
  Play(side == Side::Left ? "CreateVerticalLeftLine" : "CreateVerticalRightLine");
  ASSERT_EQ(kdDocManagerPtr()->currentDocument()->path(), ProfileFile(side));
}

std::filesystem::path ProfileTest::ProfileFile(Side side) const {
  // The line name has to match the one RouteThrough gives its routes.
  return side == Side::Left ? GetLeftProfilePath(PlanFile(), "主线") : GetRightProfilePath(PlanFile(), "主线");
}
