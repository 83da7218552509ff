/*
 * Checks the helpers for folders, file stamps and the list of hidden names, on real files in a
 * scratch folder.
 */
#include "ferrana/cadutil/files.h"

#include <gmock/gmock.h>

#include "tests/support/files.h"

namespace {

TEST(Files, EnsureDirectoryMakesTheLastComponentOnlyBeforeASeparator) {
  const ScratchFolder folder;
  // Without a separator at its end, "c" counts as a file's name and only its parents are made.
  EXPECT_TRUE(EnsureDirectory(folder / "a/b/c"));
  EXPECT_TRUE(is_directory(folder / "a/b"));
  EXPECT_FALSE(exists(folder / "a/b/c"));
  EXPECT_TRUE(EnsureDirectory(folder / "a/b/c/"));
  EXPECT_TRUE(is_directory(folder / "a/b/c"));

  WriteWholeFile(folder / "file", "");
  // A file stands where a folder would be needed.
  EXPECT_FALSE(EnsureDirectory(folder / "file/below/"));
}

TEST(Files, StampsCountTheMonthFromZero) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "plan.dxf", "12345");
  RunProgram({"/usr/bin/touch", "-d", "2024-01-05 08:09:10", folder / "plan.dxf"});

  const auto file = GetFileTimeAndSize(folder / "plan.dxf");
  ASSERT_TRUE(file);
  // January is 00, as in the C library's tm_mon; the day, 05, counts from one.
  EXPECT_EQ(file->time, "20240005080910");
  EXPECT_EQ(file->size, 5);
  EXPECT_FALSE(GetFileTimeAndSize(folder / "missing.dxf"));
}

TEST(Files, HidingListsANameOnceAndKeepsTheOthers) {
  const ScratchFolder folder;
  // Without a line break at its end, so one has to be added before the new name.
  WriteWholeFile(folder / ".hidden", "other");
  EnsureDirectory(folder / "2024/");

  EXPECT_TRUE(HideFile(folder / "2024/"));
  // The same name without the separator, which must not be listed twice.
  EXPECT_TRUE(HideFile(folder / "2024"));
  EXPECT_FALSE(HideFile(folder / "missing"));
  EXPECT_EQ(ReadWholeFile(folder / ".hidden"), "other\n2024\n");
}

}  // namespace
