/*
 * Checks how a plan and its two profiles, each a drawing file of its own, stay in step. Commands
 * lead from one to another, a refresh carries route and ground from the plan into a profile, and
 * SaveGround sends the ground back. A plan that is open is changed in memory, a closed one in its
 * file, so many tests first call ClosePlan to choose the second path. Others remove, lock or spoil
 * a file and check that the user is told and that sound data stays.
 */
#include "ferrana/profile/files/profile_files.h"
#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/documents.h"
#include "ferrana/project/history.h"
#include "ferrana/project/project_list.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/ferrana/support/profile_test.h"
#include "tests/support/drawings.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using Ground = std::vector<std::tuple<double, int, double>>;

// Takes the points of a plan and of a profile alike, as both have these three fields, and so makes
// the two lists comparable. The control type is left out and has to be checked separately.
Ground GroundOf(const auto& points) {
  Ground ground;
  for (const auto& point : points) ground.emplace_back(point.stake, point.stakeMark, point.elevation);
  return ground;
}

Ground RightGroundIn(KdDbDatabase& plan) {
  return GroundOf(CPlaneDataSvr(OpenMode::Read, &plan)->routes[0]->rightGroundPoints);
}

class ProfileFiles : public ProfileTest {
 protected:
  static fs::path CurrentFile() { return kdDocManagerPtr()->currentDocument()->path(); }

  // From the profile, and back to it.
  void ClosePlan() {
    // CLOSE acts on the current drawing, so the plan has to be brought to the front first. The two
    // checks make sure that it was the plan that went and that the profile is current again.
    Play("OpenPlaneLine\nCLOSE");
    ASSERT_EQ(CurrentFile(), ProfileFile());
    ASSERT_FALSE(FindOpenDocument(PlanFile()));
  }

  // Gives what was printed.
  std::string SaveGround() {
    KdEdTranscript transcript;
    // Locked until the function returns, so both the edit and the write-back run under the lock.
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    const CVerticalDataSvr profile = Profile();
    profile->groundPoints.clear();
    for (const auto& [stake, mark, elevation] : ground_) {
      CGroundLine& point = profile->groundPoints.emplace_back();
      std::tie(point.stake, point.stakeMark, point.elevation) = std::tie(stake, mark, elevation);
      point.controlType = mark ? GroundControlType::OnBridge : GroundControlType::None;
    }
    profile->SaveGroundToPlane();
    return transcript.take();
  }

  // Two points share stake 100 and differ by their mark alone, so a write-back that went by the
  // stake only would lose one of them. The marked point is the one that SaveGround puts on a
  // bridge.
  const Ground ground_{{100, 0, 80.5}, {100, 1, 81.25}, {700, 0, 79}};
};

// The answers are the surveyor's: T = R Δi / 2, and x² / 2R from the grade at x from the curve's nearer end.
TEST_F(ProfileFiles, RailTopElevationsMatchAHandCalculationAfterReopening) {
  CPlaneRoute route = RouteThrough({{0, 0}, {1200, 0, 600, 60, 60}, {2000, 600}});
  // An odd start keeps stakes and distances along the line apart: the grade point laid at 500 must
  // come back as stake 1734.567.
  route.right.startStake = 1234.567;
  StartProfile(route);
  LayGrades({{0, 60}, {500, 70, 5000}, {1100, 64, 3000}, {2000, 77.5}});
  // Closing the profile leaves the plan current, and the command then opens the stored file, so
  // the elevations below rest on what was saved.
  Play("SAVE\nCLOSE\nCreateVerticalRightLine");
  ASSERT_EQ(CurrentFile(), ProfileFile());

  const CVerticalDataSvr profile(OpenMode::Read);
  const CVerticalConfigSvr config(OpenMode::Read);
  const struct {
    // At 1734.567 the distance is 500, the first grade point. The grades +2 % and -1 % differ by
    // 0.03, so T = 5000 * 0.03 / 2 = 75, and the rail lies 75² / 10000 = 0.5625 below 70, at
    // 69.4375. At 1300 the distance is 65.433, before the curve: 60 + 65.433 * 0.02 = 61.3087.
    double stake, elevation;
  } cases[] = {{1300, 61.3087}, {1684.567, 68.9375}, {1734.567, 69.4375}, {1800, 69.3365},
               {2300, 64.3470}, {2334.567, 64.2344}, {2364.567, 64.4594}, {3000, 73.9815}};
  for (const auto& [stake, elevation] : cases) {
    const double x = profile->GetSheetXByStake({stake, false}, Abscissa::SheetX, *config, Side::Right);
    // Where no elevation is found, 0 stands in, so the check fails with the stake named.
    EXPECT_NEAR(profile->GetRailElevBySheetX(x).value_or(0), elevation, 0.001) << "at " << stake;
  }
  EXPECT_NEAR(profile->right.nodes[1].stake, 1734.567, 1e-9);
}

TEST_F(ProfileFiles, TheCommandsLeadBetweenThePlanAndBothProfiles) {
  StartProfile(StraightDoubleRoute(2000, 5));
  EXPECT_EQ(ProfileFile().filename(), "plan_主线_右线_纵断面.dxf");
  EXPECT_FALSE(Drawing().isModified());
  LayGrades({{0, 70}, {500, 65, 5000}, {2000, 80}});

  Play("OpenVerticalRightLine");
  EXPECT_EQ(CurrentFile(), ProfileFile());
  Play("OpenVerticalLeftLine");
  ASSERT_EQ(CurrentFile(), ProfileFile(Side::Left));
  EXPECT_EQ(GetDataKind(), DataKind::LeftVertical);
  // The script does not save the right profile before this, yet its three grade points are here:
  // they come from the open drawing.
  EXPECT_EQ(Profile()->right.nodes.size(), 3);
  EXPECT_EQ(Profile()->left.nodes.size(), 2);

  LayGrades({{0, 70}, {600, 64, 5000}, {1200, 70, 5000}, {2000, 60}});
  Play("SAVE\nCLOSE\nOpenPlaneLine");
  EXPECT_EQ(CurrentFile(), PlanFile());
  Play("CreateVerticalLine\nSAVE");
  ASSERT_EQ(CurrentFile(), ProfileFile());
  // The left profile was closed by now, so its four grade points were read from its file, while
  // the right line kept its own three.
  EXPECT_EQ(Profile()->left.nodes.size(), 4);
  EXPECT_EQ(Profile()->right.nodes.size(), 3);

  for (const fs::path& file : {PlanFile(), ProfileFile(), ProfileFile(Side::Left)}) EXPECT_TRUE(PassesAudit(file));
}

TEST_F(ProfileFiles, AnOpenProfileTakesUpThePlansChangesInOneUndoStep) {
  StartProfile(StraightRoute(2000));
  Play("OpenPlaneLine");
  StartWith(StraightRoute(3000));
  // Counted after the plan was changed, to show that undoing in the profile leaves the plan alone.
  const std::size_t planEntities = EntityCount();

  Play("CreateVerticalRightLine");
  EXPECT_THAT(GradePoints().back().point, IsAt(3000, 75));
  // A single UNDO takes back the whole refresh.
  Play("UNDO");
  EXPECT_THAT(GradePoints().back().point, IsAt(2000, 75));
  Play("OpenPlaneLine");
  EXPECT_EQ(EntityCount(), planEntities);
}

TEST_F(ProfileFiles, ASingleLineHasAnEmptyLeftProfile) {
  StartProfile(StraightRoute(2000), Side::Left);
  EXPECT_TRUE(PassesAudit(ProfileFile(Side::Left)));
}

TEST_F(ProfileFiles, TheCommandsNeedASavedDrawingOfTheRightKind) {
  StartWith(StraightRoute(2000));
  EXPECT_THAT(Play("CreateVerticalRightLine\n@click 确定"), HasSubstr("需要先保存当前文档！"));
  EXPECT_THAT(Play("OpenPlaneLine"), HasSubstr("当前图形不是纵断面图"));
  StartProfile(StraightRoute(2000));
  EXPECT_THAT(Play("CreateVerticalLine"), HasSubstr("当前图形不是平面图"));
}

TEST_F(ProfileFiles, AProfileThatCannotBeSavedIsToldAndLeavesNoFile) {
  StartSavedPlan(StraightRoute(2000));
  // The plan stays open in memory while its folder is gone, so the profile can be computed but has
  // nowhere to be written.
  fs::remove_all(PlanFile().parent_path());
  EXPECT_THAT(PlayToFailure("CreateVerticalRightLine"), HasSubstr("未能创建纵断面图"));
  EXPECT_FALSE(fs::exists(ProfileFile()));
  EXPECT_EQ(CurrentFile(), PlanFile());
}

TEST_F(ProfileFiles, AMissingPlanIsToldAndChangesNothing) {
  StartProfile(StraightRoute(2000));
  ClosePlan();
  // The plan is neither open nor on disk now. Each way to it has to fail with a message, and the
  // profile keeps the route of 2000 that it has.
  fs::remove(PlanFile());

  EXPECT_THAT(Play("OpenPlaneLine"), HasSubstr("plan.dxf不存在"));
  EXPECT_THAT(Play("OpenVerticalLeftLine"), HasSubstr("未能创建纵断面图"));
  EXPECT_FALSE(fs::exists(ProfileFile(Side::Left)));
  EXPECT_THAT(SaveGround(), HasSubstr("地面线未能写回平面图：无法读取平面图"));
  EXPECT_FALSE(Profile()->UpdateFromPlane());
  EXPECT_EQ(Profile()->route.GetRightLength(), 2000);
}

// Its servers stand in for such an entry with a default object, which must not be taken for data.
TEST_F(ProfileFiles, ASiblingThatHoldsNoProfileLeavesTheOtherLineAlone) {
  StartProfile(StraightDoubleRoute(2000, 5));
  // Builds a file in the place of the left profile whose entry has the right name but holds data
  // of another type.
  KdDbDatabase foreign;
  AddDataEntry(GetDataEntryName(DataKind::LeftVertical), std::make_unique<CFrameData>(), &foreign);
  ASSERT_TRUE(kddbSaveDrawing(foreign, ProfileFile(Side::Left)));

  Profile()->left.nodes = {{.point = {0, 50}}, {.point = {2000, 60}}};
  EXPECT_TRUE(Profile()->UpdateFromPlane());
  const auto kept = Profile()->left.nodes;
  // The refresh succeeds and keeps the two points set above. Had the default object been taken for
  // data, they would have been replaced.
  ASSERT_EQ(kept.size(), 2);
  EXPECT_THAT(kept[1].point, IsAt(2000, 60));
}

TEST_F(ProfileFiles, TheGroundReachesAnOpenPlanWhichStaysUnsaved) {
  StartProfile(StraightRoute(2000));
  const std::string saved = ReadWholeFile(PlanFile());
  EXPECT_EQ(SaveGround(), "");

  KdDbDatabase& plan = FindOpenDocument(PlanFile())->database();
  EXPECT_EQ(RightGroundIn(plan), ground_);
  EXPECT_TRUE(plan.isModified());
  EXPECT_EQ(ReadWholeFile(PlanFile()), saved);

  // Going to the plan and back runs a refresh, which brings the ground from the plan into the
  // profile together with its control types.
  Play("OpenPlaneLine\nCreateVerticalRightLine");
  const auto refreshed = Profile()->groundPoints;
  ASSERT_EQ(GroundOf(refreshed), ground_);
  EXPECT_EQ(refreshed[0].controlType, GroundControlType::None);
  EXPECT_EQ(refreshed[1].controlType, GroundControlType::OnBridge);
}

TEST_F(ProfileFiles, TheGroundReachesAClosedPlanWhichIsSavedOnlyWhenItChanges) {
  StartProfile(StraightRoute(2000));
  ClosePlan();
  // Writing to the file fails now while reading still works, so the write-back is reported but the
  // refresh succeeds.
  fs::permissions(PlanFile(), fs::perms::owner_read);
  EXPECT_THAT(SaveGround(), HasSubstr("地面线未能写回平面图"));
  EXPECT_TRUE(Profile()->UpdateFromPlane());
  EXPECT_EQ(GroundOf(Profile()->groundPoints), ground_) << "a plan without ground points overwrites none";

  fs::permissions(PlanFile(), fs::perms::owner_all);
  EXPECT_EQ(SaveGround(), "");
  EXPECT_EQ(RightGroundIn(*ReadSideDatabase(PlanFile())), ground_);
  EXPECT_TRUE(PassesAudit(PlanFile()));

  // The plan already holds this ground, so nothing is written, and the write protection goes
  // unnoticed.
  fs::permissions(PlanFile(), fs::perms::owner_read);
  EXPECT_EQ(SaveGround(), "");
}

// The write-back saves the plan as the user's own save does: the file before it stays as a backup, and a plan of a
// project keeps it as a version too, with the remark that the user gives.
TEST_F(ProfileFiles, AGroundEditKeepsTheClosedPlanBeforeItAsABackupAndAsAVersion) {
  StartProfile(StraightRoute(2000));
  ClosePlan();
  const std::string untouched = ReadWholeFile(PlanFile());
  EXPECT_EQ(SaveGround(), "");
  const std::string withGround = ReadWholeFile(PlanFile());
  ASSERT_NE(withGround, untouched);
  EXPECT_EQ(ReadWholeFile(kddbBackupPath(PlanFile())), untouched);

  // The folder becomes a project only now. The first write-back thus left just a backup, and the
  // edit that follows is the first to keep a version.
  ASSERT_TRUE(WriteProjectFile({{"一号线", PlanFile().parent_path(), ""}}));
  // Row 2 is the last of the three points. After the manager is accepted, the remark is asked for,
  // because the plan belongs to a project.
  Play("GroundLineMng\n@row 113 2\n@click 删除\n@click 是\n@click 确定\n@set 124 删去一点\n@click 是");
  EXPECT_EQ(RightGroundIn(*ReadSideDatabase(PlanFile())).size(), 2);
  EXPECT_EQ(ReadWholeFile(kddbBackupPath(PlanFile())), withGround);

  const HistoryList versions = BuildHistoryList(PlanFile());
  // The oldest comes first: the plan as it was before the edit, then the edit with its remark.
  ASSERT_EQ(versions.size(), 2);
  EXPECT_NE(versions[0].drawing, PlanFile());
  EXPECT_EQ(ReadWholeFile(versions[0].drawing), withGround);
  EXPECT_EQ(versions[1].remark, "删去一点\n");
}

TEST_F(ProfileFiles, ADrawingMadeOverAnotherKeepsItAsABackup) {
  const fs::path path = folder_ / "sheet.dxf";
  WriteWholeFile(path, "former");
  ASSERT_TRUE(CreateDrawingFile(path, "图", [](KdDbDatabase&) { return true; }));
  EXPECT_EQ(ReadWholeFile(folder_ / "sheet.bak"), "former");
  EXPECT_TRUE(PassesAudit(path));
}

// Another program, or a damaged file, may leave a centre line that does not follow from the points.
TEST_F(ProfileFiles, ARefreshComputesThePlansCentreLinesAgain) {
  StartProfile(StraightRoute(2000));
  const std::size_t sound = EntityCount();
  ClosePlan();
  const std::string plan = ReadWholeFile(PlanFile());

  // The first line is valid but only 100 long, the second has no usable length. The points of the
  // route still give 2000 in both cases.
  const KdGeCurve spoilt[] = {KdGeCurve::polyline({{{0, 0}}, {{100, 0}}}),
                              KdGeCurve::polyline({{{0, 0}}, {{std::nan(""), 0}}})};
  for (const KdGeCurve& line : spoilt) {
    // Puts the sound plan back, so that each pass starts with one spoilt line only.
    WriteWholeFile(PlanFile(), plan);
    const auto side = ReadSideDatabase(PlanFile());
    // The server closes with this statement, before the drawing is saved.
    CPlaneDataSvr(OpenMode::Write, side.get())->routes[0]->right.centreLine = line;
    ASSERT_TRUE(kddbSaveDrawing(*side, PlanFile()));

    TqDocLockWrite lock(Drawing());
    lock.Lock();
    const CVerticalDataSvr profile = Profile();
    ASSERT_TRUE(profile->UpdateFromPlane());
    EXPECT_EQ(profile->route.GetRightLength(), 2000);
    profile->Redraw();
    // The same count as before shows that the redraw worked with the recomputed line, too.
    EXPECT_EQ(EntityCount(), sound);
  }
}

}  // namespace
