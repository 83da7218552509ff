// A process that is killed while it saves leaves the old file or the new one, whole, and the next save or open in
// the folder removes its temporary file.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "korvo/database/curves.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/support/drawings.h"
#include "tests/support/files.h"

namespace {

// Forks a child that saves a drawing, has it killed by SIGKILL, and lets the parent look at what
// is left in the folder. The file starts with the bytes of old_, which is empty, while new_ has
// 500 lines. A file size limit puts the kill at a chosen byte, a growing delay at a chosen time.
// The child works on its own copy of the memory, so both drawings stay as they were in the parent.
class KilledSave : public testing::Test {
 protected:
  KilledSave() {
    for (double y = 0; y < 500; ++y)
      new_.modelSpace().append(std::make_unique<KdDbLine>(KdGePoint3d{0, y}, KdGePoint3d{1, y}));
    WriteWholeFile(file_, DrawingBytes(old_));
  }

  // The child has to end in _exit: returning would run the rest of the test and the fixture's
  // destructors a second time.
  static pid_t StartProcess(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child != 0) return child;
    work();
    _exit(0);
  }

  // A child that finished its work gives false, because only death by SIGKILL counts.
  static bool WasKilled(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  std::vector<std::filesystem::path> Leftovers() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path() != file_) found.push_back(entry.path());
    return found;
  }

  ScratchFolder folder_;
  std::filesystem::path file_ = folder_ / "plan.dxf";
  KdDbDatabase old_, new_;
};

TEST_F(KilledSave, InTheMiddleOfWritingLeavesTheOldFileAndDoesNotHinderTheNextSave) {
  const rlim_t size = DrawingBytes(new_).size();
  for (const rlim_t written : {rlim_t(0), size / 2, size - 1}) {
    EXPECT_TRUE(WasKilled(StartProcess([&] {
      const rlimit limit{written, written};
      setrlimit(RLIMIT_FSIZE, &limit);
      // The default action of SIGXFSZ would end the child with a signal that WasKilled does not
      // accept.
      std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
      std::ignore = kddbSaveDrawing(new_, file_);
    })));
    EXPECT_TRUE(ReadWholeFile(file_) == DrawingBytes(old_)) << "killed after " << written << " bytes";
  }
  ASSERT_TRUE(kddbSaveDrawing(new_, file_));
  EXPECT_TRUE(ReadWholeFile(file_) == DrawingBytes(new_));
}

TEST_F(KilledSave, LeavesNothingBehindOnceTheDrawingIsOpenedAgain) {
  const rlim_t written = DrawingBytes(new_).size() / 2;
  ASSERT_TRUE(WasKilled(StartProcess([&] {
    const rlimit limit{written, written};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    std::ignore = kddbSaveDrawing(new_, file_);
  })));
  const auto left = Leftovers();
  ASSERT_EQ(left.size(), 1u);
  // The kernel writes up to the limit before it raises the signal, so the size is exact.
  EXPECT_EQ(std::filesystem::file_size(left.front()), written);
  ASSERT_TRUE(kddbReadDrawing(file_));
  EXPECT_THAT(Leftovers(), testing::IsEmpty());
}

TEST_F(KilledSave, AtAnyMomentLeavesTheOldFileOrTheNewOne) {
  const std::string oldBytes = DrawingBytes(old_), newBytes = DrawingBytes(new_);
  // Runs through 500, 625, 781 µs and so on, each wait a quarter longer than the last.
  for (useconds_t delay = 500; delay < 300'000; delay += delay / 4) {
    const pid_t child = StartProcess([&] {
      while (kddbSaveDrawing(new_, file_) && kddbSaveDrawing(old_, file_)) continue;
    });
    // A pid of -1 must not reach kill, which would signal every process it may.
    ASSERT_GT(child, 0);
    usleep(delay);
    kill(child, SIGKILL);
    ASSERT_TRUE(WasKilled(child));
    const std::string left = ReadWholeFile(file_);
    EXPECT_TRUE(left == oldBytes || left == newBytes) << "killed after " << delay << " µs";
  }
  ASSERT_TRUE(kddbSaveDrawing(new_, file_));
  EXPECT_THAT(Leftovers(), testing::IsEmpty());
}

}  // namespace
