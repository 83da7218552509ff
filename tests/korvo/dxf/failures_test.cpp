// Files that are damaged or mean harm, and saves that cannot succeed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <random>
#include <regex>

#include "korvo/database/curves.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/support/drawings.h"
#include "tests/support/files.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;

// Blanks stand for line ends.
std::string Section(const std::string& name, const std::string& groups) {
  // Turns the blanks of the whole section into line ends, giving the alternating lines of group
  // code and value that DXF consists of. A value written here can therefore hold no blank itself.
  return kdutReplaceAll("0 SECTION 2 " + name + " " + groups + " 0 ENDSEC ", " ", "\n");
}

std::string File(const std::string& sections) { return sections + "0\nEOF\n"; }
std::string Entities(const std::string& groups) { return File(Section("ENTITIES", groups)); }

std::string Block(const std::string& name, const std::string& entities) {
  return "0 BLOCK 2 " + name + " " + entities + " 0 ENDBLK";
}

TEST(DamagedDrawing, GivesAClearError) {
  const struct {
    std::string bytes, why;
  } cases[] = {
      {"", "不是 DXF"},
      {"里程,高程\n0,12.5\n", "不是 DXF"},
      {"\x89PNG\r\n\x1a\n\0\0"s, "不是 DXF"},
      {"\x41\x43\x31\x30\x33\x32\0\0\0"s, "DWG"},
      {"Example Binary DXF\r\n\x1a\0"s, "二进制"},
      {Section("ENTITIES", "0 POINT"), "不完整"},
      {Entities("0 POINT 10 1 x 2"), "第 9 行"},
      {Entities("0 POINT 0 VERTEX"), "第 7 行"},
      {File(Section("BLOCKS", Block("A", "0 INSERT 2 A"))), "包含其自身"},
      {File(Section("BLOCKS", Block("A", "0 INSERT 2 B") + " " + Block("B", "0 INSERT 2 a"))), "包含其自身"},
  };
  for (const auto& [bytes, why] : cases) {
    const auto read = kddbParseDrawing(bytes);
    ASSERT_FALSE(read) << bytes;
    EXPECT_THAT(read.why(), HasSubstr(why));
  }
  EXPECT_FALSE(kddbReadDrawing(ScratchFolder() / "missing.dxf"));
}

TEST(DamagedDrawing, KeepsEveryObjectWhoseOwnerLinkIsBroken) {
  const std::string objects = Section("OBJECTS",
                                      "0 DICTIONARY 5 1 330 0 100 AcDbDictionary 3 B 350 11 3 E 350 15 3 D 350 14 "
                                      "0 DICTIONARY 5 11 330 99 100 AcDbDictionary 3 C 350 12 "
                                      "0 XRECORD 5 12 330 11 100 AcDbXrecord 1 附注 "
                                      "0 XRECORD 5 13 330 77 100 AcDbXrecord 1 无主 "
                                      "0 DICTIONARY 5 15 330 1 100 AcDbDictionary 3 D 350 14 "
                                      "0 XRECORD 5 14 330 15 100 AcDbXrecord 1 共享 "
                                      "0 XRECORD 5 16 330 1 100 AcDbXrecord 1 列于根");
  const auto read = kddbParseDrawing(File(objects));
  ASSERT_TRUE(read) << read.why();
  EXPECT_THAT(kddbReadingNotes(**read), testing::ElementsAre(HasSubstr("1 个对象的所属关系已损坏")));

  // Each record's handle and owner.
  const auto owners = [](const std::string& file) {
    std::map<std::string, std::string> found;
    const std::regex record("\n  0\n[A-Z]+\n  5\n([0-9A-F]+)\n330\n([0-9A-F]+)\n");
    for (std::sregex_iterator match(file.begin(), file.end(), record), end; match != end; ++match)
      found[(*match)[1]] = (*match)[2];
    return found;
  };
  // 11 names the missing owner 99, but the root lists it, so its owner becomes 1. 14 is listed by
  // both 1 and 15 and keeps the 15 it names. 13 is listed nowhere and keeps 77. 16 names the root
  // without being listed and keeps 1.
  const std::map<std::string, std::string> expected = {{"1", "0"},   {"11", "1"}, {"12", "11"}, {"13", "77"},
                                                       {"14", "15"}, {"15", "1"}, {"16", "1"}};
  const std::string saved = DrawingBytes(**read);
  // A record that was not saved gives an empty owner here, and so a failed comparison with its
  // handle.
  for (const auto& [handle, owner] : expected) EXPECT_EQ(owners(saved)[handle], owner) << handle;
  const auto reread = kddbParseDrawing(saved);
  ASSERT_TRUE(reread);
  EXPECT_THAT(kddbReadingNotes(**reread), testing::IsEmpty());
  // Saving what was saved gives the same bytes, so the repair is finished after one round.
  EXPECT_EQ(DrawingBytes(**reread), saved);
}

TEST(DamagedDrawing, KeepsAnEntityThatMakesNoSenseOutOfSight) {
  for (const char* groups : {"0 LINE 10 nan", "0 CIRCLE 40 inf", "0 POINT 10 1e999", "0 ARC 50 1e308", "0 TEXT 40 1,5",
                             "0 LWPOLYLINE 10 0 42 -inf", "0 POLYLINE 0 VERTEX 20 nan 0 SEQEND", "0 INSERT 2 missing",
                             "0 HATCH 92 1 72 9", "0 CIRCLE 40 1 210 1 230 0"}) {
    const auto read = kddbParseDrawing(Entities(groups + " 0 POINT 10 7"s));
    ASSERT_TRUE(read) << groups;
    EXPECT_TRUE(dynamic_cast<const KdDbProxyEntity*>((*read)->modelSpace().entities().at(0))) << groups;
    // The sound point after the damaged entity is still read, and it alone determines the extents:
    // the proxy adds nothing to them.
    EXPECT_EQ((*read)->modelSpace().extents().center(), KdGePoint3d{7}) << groups;
    EXPECT_EQ(Reopened(**read)->modelSpace().entities().size(), 2u) << groups;
  }
}

TEST(DamagedDrawing, ThatCanBeReadIsSavedAsASoundOne) {
  // The damage here is of the kind that can be mended: one handle used many times, handles at the
  // top of the range or negative, a vertex count of 2147483647 with two vertices given, names that
  // lead nowhere, and dictionaries that own each other.
  const std::string cases[] = {
      Entities("0 POINT 5 A 0 POINT 5 A 0 POLYLINE 5 A 0 VERTEX 5 A 0 VERTEX 5 A"),
      Entities("0 POINT 5 FFFFFFFFFFFFFFFF 0 POINT 5 4000000000000000 0 POINT 5 -1"),
      Entities("0 LWPOLYLINE 90 2147483647 10 0 20 0 10 1 20 1"),
      Entities("0 TEXT 1 x 8 new 6 missing 7 missing 10 0 20 0 1001 UNLISTED 1005 ABC"),
      File(Section("OBJECTS", "0 DICTIONARY 5 C 3 inner 350 D 3 gone 350 E 0 DICTIONARY 5 D 330 C")),
  };
  for (const std::string& bytes : cases) {
    const auto read = kddbParseDrawing(bytes);
    ASSERT_TRUE(read) << bytes;
    EXPECT_TRUE(PassesAudit(**read)) << bytes;
    EXPECT_EQ(Reopened(**read)->modelSpace().entities().size(), (*read)->modelSpace().entities().size()) << bytes;
  }
}

// The name of that dictionary is the format's business, so the damage is done to a file of our own.
TEST(DamagedDrawing, GetsAPlotStyleForItsLayersWhenItsOwnIsGone) {
  std::string bytes = DrawingBytes(KdDbDatabase());
  // The inner search finds the last ENDSEC, and the outer one the last group 0 before it, which
  // begins the last object. Everything from there on is replaced by a proper ending, so the file
  // is whole but lacks that object.
  const std::size_t lastObject = bytes.rfind("  0\n", bytes.rfind("  0\nENDSEC") - 1);
  bytes.replace(lastObject, std::string::npos, "0\nENDSEC\n0\nEOF\n");
  const auto read = kddbParseDrawing(bytes);
  ASSERT_TRUE(read);
  const auto reopened = Reopened(**read);
  // Group 390 is a layer's plot style handle, and a first digit other than 0 means that it names
  // an object again.
  EXPECT_THAT(DrawingBytes(*reopened), testing::ContainsRegex("\n390\n[1-9A-F]"));
}

TEST(DamagedDrawing, DeepNestingNeitherHangsNorOverflowsTheStack) {
  // Each block inserts the one before it twice, so walking through all copies would meet the point
  // 2 to the power of 4999 times; the extents must reuse what is known of a block. The
  // dictionaries form a chain just as deep, whose last entry names a handle that does not exist.
  constexpr int kDepth = 5000;
  std::string blocks = Block("0", "0 POINT"), dictionaries = "0 DICTIONARY 5 1 3 next 350 2";
  for (int i = 1; i < kDepth; ++i) {
    const std::string inner = "0 INSERT 2 " + std::to_string(i - 1);
    blocks += " " + Block(std::to_string(i), inner + " " + inner);
    dictionaries += fmt::format(" 0 DICTIONARY 5 {:X} 330 {:X} 3 next 350 {:X}", i + 1, i, i + 2);
  }
  const auto read = kddbParseDrawing(File(Section("BLOCKS", blocks) + Section("OBJECTS", dictionaries) +
                                          Section("ENTITIES", fmt::format("0 INSERT 2 {}", kDepth - 1))));
  ASSERT_TRUE(read);
  EXPECT_FALSE(Reopened(**read)->modelSpace().extents().isEmpty());
}

TEST(DamagedDrawing, IsNeverTakenForWholeWhenCutShortAndIsSafeWhenScrambled) {
  KdDbDatabase drawing;
  drawing.modelSpace().append(std::make_unique<KdDbArc>(KdGePoint3d{1, 2}, 3, 0, 1));
  const std::string whole = DrawingBytes(drawing);
  // The loop stops before the length that lacks just the final line end, since such a file still
  // has its EOF and counts as whole.
  for (std::size_t size = 0; size + 1 < whole.size(); ++size)
    ASSERT_FALSE(kddbParseDrawing(whole.substr(0, size))) << size;

  std::mt19937 random(1);
  for (int i = 0; i < 500; ++i) {
    std::string bytes = whole;
    // A swap can leave a file that still reads, for instance one with two digits exchanged. Such a
    // drawing must also survive saving and reading again. The fixed seed makes a failure
    // repeatable.
    for (int swaps = 0; swaps < 2; ++swaps) std::swap(bytes[random() % bytes.size()], bytes[random() % bytes.size()]);
    if (const auto read = kddbParseDrawing(bytes)) {
      ASSERT_NO_THROW(Reopened(**read)) << bytes;
    }
  }
}

// Writing more than this to a file fails, as on a full disk.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is set, since its default action would end the process
  // instead of failing the write. The hard limit stays, so the destructor can raise the soft one
  // again.
  explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  void (*handler_)(int);
  rlimit before_{};
};

TEST(FailedSave, SaysSoAndLeavesTheOldFileAndTheDrawingUnsaved) {
  const ScratchFolder folder;
  const auto path = folder / "plan.dxf";
  WriteWholeFile(path, "old");
  KdDbDatabase drawing;
  drawing.modelSpace().append(std::make_unique<KdDbPoint>());

  EXPECT_FALSE(kddbSaveDrawing(drawing, folder / "gone" / "plan.dxf"));
  EXPECT_FALSE(kddbSaveDrawing(drawing, folder / "plan.dwg"));
  // The temporary lives until the whole expression is done, so the limit holds during the save and
  // is lifted right after it. The extra parentheses keep the macro from taking the comma as a
  // second argument.
  EXPECT_FALSE((FileSizeLimit(1000), kddbSaveDrawing(drawing, path)));
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_FALSE(kddbSaveDrawing(drawing, path));

  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  // A failed save must not count as one, or closing the drawing could lose the work. The
  // successful save below clears the flag, and its capital extension is accepted.
  EXPECT_TRUE(drawing.isModified());
  EXPECT_TRUE(kddbSaveDrawing(drawing, folder / "OTHER.DXF"));
  EXPECT_FALSE(drawing.isModified());
}

}  // namespace
