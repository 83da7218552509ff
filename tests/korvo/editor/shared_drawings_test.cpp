// Two programs on one drawing: neither loses the other's work without being asked.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>

#include "korvo/desktop/file_lock.h"
#include "korvo/desktop/files.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/ui/main_window.h"
#include "tests/korvo/editor/editor_test.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class SharedDrawings : public EditorTest {
 protected:
  SharedDrawings() {
    AddCommand("draw", [] { AddLine({0, 0}, {100, 100}); });
  }

  // Another copy of the program, in a process of its own, plays a script on the plan.
  ProgramResult Other(const std::string& script) const {
    WriteWholeFile(folder_ / "other.scr", script);
    return RunProgram({"/usr/bin/env", "-C", folder_.path(), "KORVO_HOME=" + (folder_ / "other").string(),
                       kdutSpecialFolder(KdFolder::Program) / "korvo", "--headless", "plan.dxf", "--script",
                       "other.scr"});
  }

  // What another program writes into the plan: a station, say, drawn as two circles.
  static void WriteFromElsewhere() {
    KdDbDatabase elsewhere;
    for (const double x : {10.0, 20.0})
      elsewhere.modelSpace().append(std::make_unique<KdDbCircle>(KdGePoint3d{x, 0}, 5));
    ASSERT_TRUE(kddbSaveDrawing(elsewhere, "plan.dxf"));
  }

  static std::size_t EntitiesInPlan() { return (*kddbReadDrawing("plan.dxf"))->modelSpace().entities().size(); }
};

TEST_F(SharedDrawings, AnotherCopyOfTheProgramOpensAnOpenDrawingReadOnly) {
  Play("draw\nSAVEAS\n@file plan.dxf");
  const std::string plan = ReadWholeFile("plan.dxf");

  const struct {
    const char* script;
    const char* refusal;
  } refused[] = {
      {"ERASE ALL\n\nSAVE", "另一个程序仍在编辑它"},
      {"CLOSE\nSAVEAS\n@file plan.dxf\n@click 是", "已在另一个程序中打开，不能覆盖"},
  };
  for (const auto& [script, refusal] : refused) {
    const auto result = Other(script);
    EXPECT_EQ(result.status, 1) << script;
    EXPECT_THAT(result.out, HasSubstr("“plan.dxf”已在另一个程序中打开，现以只读方式打开")) << script;
    EXPECT_THAT(result.err, HasSubstr(refusal)) << script;
    EXPECT_EQ(ReadWholeFile("plan.dxf"), plan) << script;
  }

  // Saving elsewhere is the way out, and what was saved there is the other program's own.
  const auto saved = Other("ERASE ALL\n\nSAVEAS\n@file copy.dxf\nSAVE");
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ((*kddbReadDrawing("copy.dxf"))->modelSpace().entities().size(), 0);

  // Once this copy has let go, the other one may write.
  Play("CLOSE");
  const auto free = Other("ERASE ALL\n\nSAVE");
  EXPECT_EQ(free.status, 0) << free.err;
  EXPECT_THAT(free.out, Not(HasSubstr("只读")));
  EXPECT_EQ(EntitiesInPlan(), 0);

  // The other way round, this copy says so in its title too.
  KdFileLock other;
  ASSERT_EQ(other.take("plan.dxf"), KdFileLock::Outcome::Taken);
  EXPECT_THAT(Play("OPEN\n@file plan.dxf"), HasSubstr("“plan.dxf”已在另一个程序中打开，现以只读方式打开"));
  QApplication::processEvents();
  EXPECT_EQ(kduiMainWindow()->windowTitle(), "plan.dxf [只读] - Korvo");
}

TEST_F(SharedDrawings, SavingOverAFileChangedSinceItWasOpenedAsksFirst) {
  Play("draw\nSAVEAS\n@file plan.dxf");
  WriteFromElsewhere();

  // No: the other program's plan stays, and this drawing stays unsaved, also on the way out.
  const auto kept = Play("draw\nSAVE\n@click 否\nCLOSE\n@click 是\n@click 否");
  EXPECT_THAT(kept, HasSubstr("已被其他程序改动"));
  EXPECT_THAT(kept, Not(HasSubstr("已保存")));
  EXPECT_EQ(EntitiesInPlan(), 2);
  ASSERT_EQ(Manager().documents().size(), 1);
  EXPECT_TRUE(Drawing().isModified());

  // Yes replaces it; after that the file is this drawing's own again and saving asks nothing.
  Play("SAVE\n@click 是");
  EXPECT_EQ(EntitiesInPlan(), 2);  // the two lines drawn here
  EXPECT_THAT(Play("draw\nSAVE"), Not(HasSubstr("已被其他程序改动")));
  EXPECT_EQ(EntitiesInPlan(), 3);

  // A drawing that was opened, not saved here, is looked at from its opening on.
  Play("CLOSE\nOPEN\n@file plan.dxf");
  WriteFromElsewhere();
  EXPECT_THAT(Play("draw\nSAVE\n@click 否"), HasSubstr("已被其他程序改动"));
  EXPECT_EQ(EntitiesInPlan(), 2);
}

TEST(FileLock, AKilledHolderOrAViewerItStartedDoesNotBlock) {
  const ScratchFolder folder;
  const auto file = folder / "plan.dxf";
  WriteWholeFile(file, "plan");

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    KdFileLock claim;
    const char taken = claim.take(file) == KdFileLock::Outcome::Taken ? 'y' : 'n';
    std::ignore = write(ready[1], &taken, 1);
    pause();
    _exit(0);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  EXPECT_TRUE(kdutIsFileLocked(file));
  KdFileLock mine;
  EXPECT_EQ(mine.take(file), KdFileLock::Outcome::HeldElsewhere);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(kdutIsFileLocked(file));

  // A program started while the claim is held, as a viewer is, does not keep it.
  ASSERT_EQ(mine.take(file), KdFileLock::Outcome::Taken);
  std::string program = "sleep", seconds = "30";
  char* const arguments[] = {program.data(), seconds.data(), nullptr};
  pid_t viewer = 0;
  ASSERT_EQ(posix_spawnp(&viewer, program.c_str(), nullptr, nullptr, arguments, environ), 0);
  EXPECT_TRUE(kdutIsFileLocked(file));
  mine.release();
  EXPECT_FALSE(kdutIsFileLocked(file));
  kill(viewer, SIGKILL);
  waitpid(viewer, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

TEST(FileStamp, TellsAReplacedFileFromTheOneBefore) {
  const ScratchFolder folder;
  const auto file = folder / "plan.dxf";
  EXPECT_FALSE(kdutFileStamp(file));
  WriteWholeFile(file, "plan");
  const auto before = kdutFileStamp(file);
  ASSERT_TRUE(before);
  EXPECT_EQ(kdutFileStamp(file), before);
  // Same size, and on a coarse clock the same time: only the file itself differs.
  ASSERT_TRUE(kdutReplaceFile(file, "PLAN"));
  EXPECT_NE(kdutFileStamp(file), before);
}

}  // namespace
