/*
 * Checks the desktop's file helpers: replacing a file whole or not at all, reading, comparing
 * paths and opening documents. The ReplaceFile fixture begins with a folder that holds one file
 * with the text "old", so a failed save shows either in that text or in a second entry. System
 * limits, signals, locks and child processes are used to bring about failures for real, and the
 * tests put them back before they go on.
 */
#include "korvo/desktop/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/files.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

class ReplaceFile : public testing::Test {
 protected:
  ReplaceFile() { WriteWholeFile(file_, "old"); }

  void ExpectUntouched() const {
    EXPECT_EQ(ReadWholeFile(file_), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 1) << "a temporary file was left";
  }

  ScratchFolder folder_;
  fs::path file_ = folder_ / "线路.txt";
};

TEST_F(ReplaceFile, KeepsPermissionsAndLinks) {
  fs::permissions(file_, fs::perms(0640));
  fs::create_symlink(file_.filename(), folder_ / "link");
  ASSERT_TRUE(kdutReplaceFile(folder_ / "link", [&](std::ostream& stream) {
    stream << "new" << std::flush;
    // Even flushed text is not in the file yet: it takes the old one's place after the writer
    // returns. The link stays a link, and its target is what gets replaced.
    EXPECT_EQ(ReadWholeFile(file_), "old");
  }));
  EXPECT_EQ(*kdutReadFile(file_), "new");
  EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
  EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0640));
}

TEST_F(ReplaceFile, RefusesAReadOnlyFileAMissingFolderAndAFolder) {
  // Renaming over a file asks for rights on the folder, not on the file, so a read-only file is
  // protected by an explicit refusal alone.
  fs::permissions(file_, fs::perms(0444));
  EXPECT_THAT(kdutReplaceFile(file_, "new").why(), HasSubstr("只读"));
  EXPECT_THAT(kdutReplaceFile(folder_ / "gone/a", "new").why(), HasSubstr("不存在"));
  EXPECT_FALSE(kdutReplaceFile(folder_.path(), "new"));
  ExpectUntouched();
}

// Bytes that tell where in a file they belong.
std::string Numbered(std::size_t from, std::size_t count) {
  // Being odd, 251 does not divide the sizes of buffers. Bytes displaced by 65536 come out 25 off,
  // since 65536 = 261 * 251 + 25, and the comparison sees it.
  constexpr int kPrime = 251;
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((from + i) % kPrime);
  return bytes;
}

TEST_F(ReplaceFile, LeavesTheOldFileAfterAWriteError) {
  rlimit usual = {};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Also a large file, which is written and sent to the disk a stretch at a time, stopped in its second stretch.
  const struct {
    rlim_t limit;
    std::size_t size;
  } cases[] = {{1000, 2000}, {std::size_t{6} << 20, std::size_t{10} << 20}};
  for (const auto& [limit, size] : cases) {
    const rlimit small = {limit, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead. The hard limit is left alone, so the usual soft one can be
    // set again.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto result = kdutReplaceFile(file_, Numbered(0, size));
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    // Asserted after the limit and the handler are back, because a failed ASSERT leaves the test
    // at once.
    ASSERT_FALSE(result) << size;
    EXPECT_THAT(result.why(), HasSubstr("过大"));
  }
  EXPECT_ANY_THROW(std::ignore = kdutReplaceFile(file_, [](std::ostream&) { throw std::bad_alloc(); }));
  ExpectUntouched();
}

// Single characters, short texts and stretches of several megabytes, across the edges of every buffer.
TEST_F(ReplaceFile, WritesWhatItIsGivenInItsOrderHoweverItIsCut) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  const std::size_t sizes[] = {1, 7, 65535, 1, 65536, 3 * kMegabyte, 1, 5 * kMegabyte + 3, 100, 9 * kMegabyte, 1};
  std::string expected;
  ASSERT_TRUE(kdutReplaceFile(file_, [&](std::ostream& stream) {
    for (const std::size_t size : sizes) {
      const std::string bytes = Numbered(expected.size(), size);
      if (size == 1) {
        stream.put(bytes[0]);
      } else {
        stream << bytes;
      }
      expected += bytes;
    }
  }));
  // Compared inside EXPECT_TRUE, so a failure reports a size and not some 17 megabytes of text.
  EXPECT_TRUE(ReadWholeFile(file_) == expected) << "the file has " << fs::file_size(file_) << " bytes";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 1);
}

TEST_F(ReplaceFile, RemovesWhatCutShortSavesLeftButNotWhatIsBeingWritten) {
  const auto startProcess = [](bool ends) {
    const pid_t child = fork();
    if (child == 0) ends ? _exit(0) : (void)pause();
    // Waiting removes the ended child from the process table. As a zombie its number would still
    // belong to a process, and its leftovers would look as if they were being written.
    if (ends) waitpid(child, nullptr, 0);
    return child;
  };
  const pid_t ended = startProcess(true), running = startProcess(false);
  const auto leftover = [&](pid_t writer, const std::string& tail = "-0a1b2c3d.tmp") {
    const fs::path path = folder_ / fmt::format(".korvo-{}{}", writer, tail);
    WriteWholeFile(path, "half a drawing");
    return path;
  };
  const fs::path gone[] = {leftover(ended), leftover(ended, "-ffffffff.tmp")};
  // These stay for different reasons: the first two writers still run, the next three names do not
  // fit the pattern of dot, process number, eight hex digits and .tmp, and the last is locked. The
  // directory below fits the pattern but is no file.
  const fs::path kept[] = {leftover(running),
                           leftover(getpid()),
                           leftover(ended, ".tmp"),
                           leftover(ended, "-0a1b2c3d.tmp.dxf"),
                           folder_ / "korvo-1-0a1b2c3d.tmp",
                           leftover(ended, "-00000001.tmp")};
  WriteWholeFile(kept[4], "another program's");
  // Written on another machine that shares the folder, where the number means another process.
  const int held = open(kept[5].c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  fs::create_directory(folder_ / fmt::format(".korvo-{}-00000002.tmp", ended));

  ASSERT_TRUE(kdutReplaceFile(file_, "new"));
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  close(held);
  for (const fs::path& path : gone) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(folder_ / fmt::format(".korvo-{}-00000002.tmp", ended)));
  EXPECT_EQ(ReadWholeFile(file_), "new");
}

TEST(Files, ReadsOnlyRegularFiles) {
  const ScratchFolder folder;
  // Opening a pipe that has no writer would block, and /dev/zero has no end, so the kind of file
  // has to be known before reading.
  mkfifo((folder / "pipe").c_str(), 0600);
  for (const fs::path& path : {folder / "missing", folder / "pipe", folder.path(), fs::path("/dev/zero")})
    EXPECT_FALSE(kdutReadFile(path)) << path;
}

TEST(Files, ComparesPathsThatNeedNotExist) {
  const ScratchFolder folder;
  fs::create_directory_symlink(folder.path(), folder / "link");
  EXPECT_TRUE(kdutSamePath(folder / "link/a.dxf", folder / "./a.dxf"));
  EXPECT_TRUE(kdutSamePath("nowhere.dxf", fs::current_path() / "nowhere.dxf"));
  EXPECT_FALSE(kdutSamePath(folder / "a.dxf", folder / "A.dxf"));
}

TEST(Files, OpensOnlyWhatExistsAndWebAddresses) {
  const ScratchFolder folder;
  std::vector<std::string> opened;
  kdutSetOpenHandler([&](const std::string& target) { opened.push_back(target); });
  EXPECT_TRUE(kdutOpenDocument(folder.path()));
  EXPECT_FALSE(kdutOpenDocument(folder / "missing"));
  EXPECT_TRUE(kdutOpenAddress("https://example.org/?a;b"));
  EXPECT_FALSE(kdutOpenAddress("file:///bin/sh"));
  // The handler refers to the local list opened, so it must be gone before the test returns.
  kdutSetOpenHandler({});
  EXPECT_THAT(opened, testing::ElementsAre(folder.path().string(), "https://example.org/?a;b"));
}

}  // namespace
