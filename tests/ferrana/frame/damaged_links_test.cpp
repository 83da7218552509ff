// A plan whose links another program damaged opens with all its data, says once what was mended, and is saved whole.
#include <regex>
#include <set>

#include "ferrana/model/data_server.h"
#include "korvo/editor/documents.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/ferrana/support/filing.h"
#include "tests/ferrana/support/rich_design.h"
#include "tests/support/drawings.h"

namespace {

using testing::HasSubstr;

// The handles of the records in the objects section, read line by line.
std::set<std::string> ObjectHandles(const std::string& file) {
  // The text starts with the newline before OBJECTS, so the first pair read is an empty code with
  // the value OBJECTS. From there on the lines alternate between group code and value, and reading
  // them in pairs keeps a value of "  5" from passing for a code.
  std::set<std::string> handles;
  std::istringstream lines(file.substr(file.find("\nOBJECTS\n")));
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value) && value != "ENDSEC";)
    if (code == "  5") handles.insert(value);
  return handles;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes one character further on, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The owner group of the stored object of that class.
std::string WithLostOwner(const std::string& file, const std::string& className) {
  // Group 1 ends just before the owner handle and group 2 starts just after it. In the replacement
  // $01 is group 1 in two digits, and FFFFFF is the new owner.
  const std::regex record(
      "(\n  0\nXRECORD\n  5\n[0-9A-F]+\n330\n)[0-9A-F]+(\n100\nAcDbXrecord\n280\n1\n  1\n"
      "KORVO_OBJECT\n  3\n" +
      className + "\n)");
  return std::regex_replace(file, record, "$01FFFFFF$2", std::regex_constants::format_first_only);
}

// The owner group of the dictionary that holds the plan's entries.
std::string WithLostDataDictionaryOwner(const std::string& file) {
  // The dictionary is recognised by PlaneCfg as its first entry, right after the header groups.
  const std::regex record(
      "(\n  0\nDICTIONARY\n  5\n[0-9A-F]+\n330\n)[0-9A-F]+(\n100\nAcDbDictionary\n281\n1\n  3\n"
      "PlaneCfg\n)");
  return std::regex_replace(file, record, "$01FFFFFF$2", std::regex_constants::format_first_only);
}

std::string WithoutRootDictionary(const std::string& file) {
  // The root dictionary is the first object of the section. The cut runs to the newline before the
  // next 0 group, so the line structure stays whole.
  const std::size_t start = file.find("\n  0\nDICTIONARY\n", file.find("\nOBJECTS\n"));
  return file.substr(0, start) + file.substr(file.find("\n  0\n", start + 1));
}

// Saves a sound plan once and keeps its data and lists as the reference that each damaged copy is
// compared with.
class DamagedLinks : public FerranaTest {
 protected:
  void SetUp() override {
    FerranaTest::SetUp();
    StartWith(RichRoute());
    Play("RefreshPlaneLine\nSAVEAS\n@file plan.dxf");
    data_ = Data();
    lists_ = Lists();
  }

  // Of the plan's data and settings.
  std::string Data() const {
    return BytesOf(*CPlaneDataSvr(OpenMode::Read), &Drawing()) + BytesOf(*CPlaneConfigSvr(OpenMode::Read));
  }
  // What the element managers list.
  std::string Lists() {
    // The lists are read through the dialogs, so they also show whether the managers can still
    // find the elements after mending.
    std::string rows;
    for (const char* manager : {"PlatformMng", "CrossoverMng", "StopLineMng", "TurnLineMng", "BridgeMng"})
      rows += Play(std::string(manager) + "\n@print 113\n@click 2");
    return rows;
  }
  // Returns what was printed while opening, which is where the notes on mending appear.
  std::string Reopen(const std::string& file) { return Play("CLOSE\nOPEN\n@file " + file + "\nShowPlaneLineBar"); }

  std::string data_, lists_;
};

TEST_F(DamagedLinks, AreMendedOnceAndLoseNothing) {
  const std::string plan = ReadWholeFile(folder_ / "plan.dxf");
  const struct {
    const char* damage;
    std::string file;
    const char* note;
  } cases[] = {
      {"the data's owner", WithLostOwner(plan, "CPlaneData"), "所属关系已损坏"},
      {"the settings' owner", WithLostOwner(plan, "CPlaneConfig"), "所属关系已损坏"},
      {"the root dictionary", WithoutRootDictionary(plan), "命名对象字典已丢失"},
      {"the root and the data's dictionary", WithLostDataDictionaryOwner(WithoutRootDictionary(plan)),
       "所属关系已损坏"},
  };
  // Empty lists would compare equal after any loss, so the reference must have some content.
  ASSERT_GT(lists_.size(), 100u);
  for (const auto& [damage, file, note] : cases) {
    SCOPED_TRACE(damage);
    // A pattern that matches nothing returns the file unchanged, and the case would then pass
    // without any damage.
    ASSERT_NE(file, plan);
    WriteWholeFile(folder_ / "damaged.dxf", file);

    const std::string opened = Reopen("damaged.dxf");
    EXPECT_EQ(Count(opened, note), 1) << opened;
    EXPECT_TRUE(Data() == data_);
    EXPECT_EQ(Lists(), lists_);

    // The cases share this name, and a file left by the one before could hide a save that failed.
    std::filesystem::remove(folder_ / "mended.dxf");
    Play("SAVEAS\n@file mended.dxf");
    // The saved file must open without a message about the drawing, which shows that the mending
    // was stored and is not repeated.
    EXPECT_THAT(Reopen("mended.dxf"), testing::Not(HasSubstr("图形")));
    EXPECT_TRUE(Data() == data_);
    EXPECT_EQ(Lists(), lists_);
    const std::string mended = ReadWholeFile(folder_ / "mended.dxf");
    // Each handle of the damaged file must survive, while mending may add new ones, such as that
    // of a new root dictionary. The sets are sorted, as includes requires.
    EXPECT_TRUE(std::ranges::includes(ObjectHandles(mended), ObjectHandles(file)));
    EXPECT_TRUE(PassesAudit(folder_ / "mended.dxf"));
  }
}

}  // namespace
