/*
 * Drives the plug-in with scripted commands and then looks at what the program holds: its docks,
 * command stack, registered classes and the drawing's data entries. The fixture tests work inside
 * the test process, while the last one starts the program as a child with a home folder of its
 * own. Stored versions are written straight into the data entry, so that the next command's guard
 * meets them as if they came from a file.
 */
#include <QDockWidget>

#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/app/application.h"
#include "korvo/desktop/files.h"
#include "korvo/editor/commands.h"
#include "korvo/ui/main_window.h"
#include "tests/ferrana/support/ferrana_test.h"

using testing::HasSubstr;
using testing::Not;
using Application = FerranaTest;

namespace {

void StoreVersion(const std::string& version) {
  // The old entry goes first so that the name keeps one record. The version is stored as text,
  // which allows a value such as "3abc".
  kddbErase(FindDataEntry("Version"));
  auto entry = std::make_unique<CTQDbObject>();
  entry->pairs.SetValue("Version", version);
  AddDataEntry("Version", std::move(entry));
}

}  // namespace

TEST_F(Application, UnloadingLeavesNothingBehindAndLosesNoData) {
  Play("AddPlaneNode\n0,0\n800,0\n@esc");
  UpdateVerticalLineBar(0, BarVisibility::Show);
  ShowYardLinkBar({});
  // All three bars must be docked beforehand, or the empty list after unloading would prove
  // nothing.
  ASSERT_EQ(application_->window().findChildren<QDockWidget*>().size(), 3);

  ASSERT_TRUE(kdrxUnloadModule("ferrana"));
  EXPECT_FALSE(g_pPlaneLineBar || g_pVerticalLineBar || g_pYardLinkBar);
  EXPECT_THAT(application_->window().findChildren<QDockWidget*>(), testing::IsEmpty());
  EXPECT_THAT(kdedCommandStack().commands(), Not(Contains(testing::Field(&KdEdCommand::group, "TQTramora_2013"))));
  EXPECT_FALSE(kdrxFindClass("CPlaneData") || kdrxFindClass("TqDocumentReactor"));
  // With its class gone, the plan's object has to open as a proxy, which carries the data until
  // the plug-in is loaded again.
  EXPECT_TRUE(OpenDataEntry<KdDbProxyObject>("Plane", OpenMode::Read));

  LoadPlugins();
  EXPECT_EQ(StoredRoute().right.nodes.size(), 2u);
}

TEST_F(Application, TheGuardStampsTheVersionOnceThereAreData) {
  // An empty drawing passes the guard but gets no version entry.
  EXPECT_TRUE(CanRunCommand());
  EXPECT_EQ(ReadDataVersion(), std::nullopt);
  Play("AddPlaneNode\n@esc\nAddPlaneNode\n@esc");
  EXPECT_EQ(ReadDataVersion(), 3);
}

TEST_F(Application, TheGuardRefusesVersionsThatItCannotRead) {
  StartWith(RouteThrough({}));
  // Older versions are accepted and stay as stored. Of "3abc" the leading digits count, so it
  // reads as 3.
  for (const char* version : {"1", "2", "3abc"}) {
    StoreVersion(version);
    EXPECT_THAT(Play("AddPlaneFork\n@esc"), HasSubstr("指定岔心位置"));
    EXPECT_EQ(ReadDataVersion(), version[0] - '0');
  }
  // The message shows the number as it was read, so "abc" appears as 0, and the command stops
  // before its first prompt.
  for (const auto& [version, shown] : {std::pair{"4", "4"}, {"-1", "-1"}, {"abc", "0"}}) {
    StoreVersion(version);
    EXPECT_THAT(
        Play("AddPlaneFork\n@click 确定"),
        AllOf(HasSubstr(fmt::sprintf("此文件版本号是:%s,当前软件序列化版本号是：3", shown)), Not(HasSubstr("岔心"))));
  }
}

TEST_F(Application, APlanCommandLeavesAProfileAlone) {
  // The entry's name alone makes the drawing a profile, since the object is empty.
  AddDataEntry("LeftVertical", std::make_unique<CTQDbObject>());
  EXPECT_THAT(Play("AddPlaneNode"), HasSubstr("当前图形不是平面图"));
  EXPECT_FALSE(FindDataEntry("Plane"));
  EXPECT_TRUE(BeginProfileCommand());
}

TEST(InstalledPlugin, IsLoadedAndUnloadedByTheProgram) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "run.scr", "dttest\nAddPlaneNode\n0,0\n800,0\n@esc\n@print 102.107\n");
  const ProgramResult run =
      RunProgram({"env", "KORVO_HOME=" + folder.path().string(), kdutSpecialFolder(KdFolder::Program) / "korvo",
                  "--headless", "--script", folder / "run.scr"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("终点"));
}
