/*
 * Runs the project manager, the history of saved versions and the about box through scripted
 * dialogs, then compares the printed text and the files on disk. Saving a drawing of a listed
 * project asks for a remark and moves the former file to a folder named after that file's time.
 * The tests of the history therefore depend on when the project is listed and on the time set on
 * the file. The last two tests use the base fixture and need no project.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "ferrana/frame/build_settings.h"
#include "ferrana/project/history.h"
#include "ferrana/project/project_list.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/documents.h"
#include "tests/ferrana/support/ferrana_test.h"

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

class Projects : public FerranaTest {
 protected:
  // The project's folder lies below one that is named like a history folder.
  void SetUp() override {
    FerranaTest::SetUp();
    // The last folder has .dxf in its name too, so that text in a path does not make it a drawing.
    project_ = folder_ / "old_log/2020/Proj.dxf.d";
    drawing_ = project_ / "Plan.dxf";
    fs::create_directories(project_);
  }

  void ListProject() { ASSERT_TRUE(WriteProjectFile({{"一号线", project_, ""}})); }

  // Saves a line of two points, dated 31 January 2013, and then one of three.
  void SaveTwoVersions() {
    // The project has to be listed before this first SAVEAS, or no remark would be asked for and
    // the last two script lines would meet no dialog.
    ListProject();
    Play("AddPlaneNode\n0,0\n800,0\n@esc\nSAVEAS\n@file " + drawing_.string() + "\n@set 124 初稿\n@click 是");
    // tm_mon stays 0 for January, tm_year counts from 1900, and -1 lets mktime decide on summer
    // time. The result is local time, like the name of the history folder.
    std::tm time{.tm_min = 5, .tm_hour = 8, .tm_mday = 31, .tm_year = 113, .tm_isdst = -1};
    const timespec times[] = {{std::mktime(&time), 0}, {std::mktime(&time), 0}};
    // The next save names the history folder after this time, which is what gives Kept a fixed
    // path.
    ASSERT_EQ(utimensat(AT_FDCWD, drawing_.c_str(), times, 0), 0);
    // The file's time was set behind the program's back, so it asks before replacing the file.
    Play("AddPlaneNode\n1400,600\n@esc\nSAVE\n@click 是\n@set 124 延长\n@click 是");
  }

  // The month in the folder's name counts from 0, so 31 January 2013, 8:05:00 becomes
  // 20130031080500.
  fs::path Kept(const char* name) const { return project_ / "Plan_log/20130031080500" / name; }
  static fs::path CurrentPath() { return kdDocManagerPtr()->currentDocument()->path(); }

  fs::path project_, drawing_;
};

}  // namespace

TEST_F(Projects, AreEditedInTheManagerAndWrittenOnOk) {
  // An entry without a name and then one without a path are refused. The extra 确定 after each
  // refusal closes the message, and the entry's dialog stays open for the next value.
  const std::string printed = Play(R"(
    ProjectMng
    @click 新增
    @click 确定
    @click 确定
    @set 107 b
    @click 确定
    @click 确定
    @click 206
    @file )" + project_.string() + R"(
    @set 124 备注
    @click 确定
    @click 打开文件夹
    @click 新增
    @set 107 Z
    @set 191 /nowhere
    @click 确定
    @click 编辑
    @set 107 A
    @click 确定
    @click 确定
  )");
  EXPECT_THAT(printed, HasSubstr("名称不能为空！"));
  EXPECT_THAT(printed, HasSubstr("路径不能为空！"));
  EXPECT_THAT(printed, HasSubstr("open: " + project_.string()));
  // The entry added as Z and renamed to A stands before b, although b was added first. An empty
  // remark still has its tab in front.
  EXPECT_EQ(ReadWholeFile(GetProjectFilePath()), "VER=1\nA\t/nowhere\t\nb\t" + project_.string() + "\t备注\n");

  // The first round removes everything but is cancelled, so the second round still finds both
  // entries and removes A.
  Play("ProjectMng\n@click 全部移除\n@click 取消\nProjectMng\n@click 移除\n@click 是\n@click 确定");
  EXPECT_EQ(ReadProjectFile(), (ProjectList{{"b", project_, "备注"}}));
}

TEST_F(Projects, ListFileLosesNothing) {
  // Tabs and line breaks separate fields and entries in the file, so each such character becomes a
  // space, and \r\n becomes two.
  ASSERT_TRUE(WriteProjectFile({{"a\tb", "/p", "two\r\nlines"}}));
  EXPECT_EQ(ReadProjectFile(), (ProjectList{{"a b", "/p", "two  lines"}}));
  WriteWholeFile(GetProjectFilePath(), kdutFromUtf8("VER=1\r\n二号线\t/p\t\r\n", "GB18030"));
  EXPECT_EQ(ReadProjectFile(), (ProjectList{{"二号线", "/p", ""}}));

  const struct {
    const char *contents, *backup;
    bool complains;
  } foreign[] = {{"rubbish", ".bak", true}, {"VER=2\n{}", ".2.bak", false}, {"VER=1\na\tb\tc\td", ".3.bak", false}};
  // The order of the cases matters: earlier backups are kept, so the second goes to .2.bak and the
  // third to .3.bak. Text without a VER line brings a complaint, while another version or a
  // surplus field is set aside without one.
  for (const auto& [contents, backup, complains] : foreign) {
    WriteWholeFile(GetProjectFilePath(), contents);
    EXPECT_EQ(Play("ProjectMng\n@click 确定").find("Error:Read file") != std::string::npos, complains) << contents;
    EXPECT_EQ(ReadWholeFile(GetProjectFilePath().string() + backup), contents);
    EXPECT_EQ(ReadWholeFile(GetProjectFilePath()), "VER=1\n");
  }
}

TEST_F(Projects, ClaimOnlyTheDrawingsInTheirFolder) {
  ASSERT_TRUE(WriteProjectFile({{"empty", "", "x"}, {"line", project_.string() + "/", ""}}));
  fs::create_directories(project_ / "sub/a_log/20200101000000");
  // This link leads back to the project, so a search that followed it would go round in circles.
  fs::create_directory_symlink(project_, project_ / "sub/loop");
  for (const char* file : {"Plan.dxf", "notes.txt", "sub/a.dxf", "sub/a_log/20200101000000/a.dxf"})
    WriteWholeFile(project_ / file, "");

  EXPECT_EQ(FindProjectDrawings(project_), (std::vector{drawing_, project_ / "sub/a.dxf"}));
  EXPECT_TRUE(IsInProject(project_ / "sub/a.dxf"));
  // The project itself lies below old_log/2020, so just the part of the path inside the project
  // may decide what is history.
  EXPECT_FALSE(IsInProject(project_ / "sub/a_log/20200101000000/a.dxf"));
  // This path begins with the same text as the project's but names a neighbouring folder.
  EXPECT_FALSE(IsInProject(project_.string() + "2/a.dxf"));
  EXPECT_THAT(Play("HistoryView"), HasSubstr("当前文件不是项目管理中的文件！"));
}

TEST_F(Projects, ASaveKeepsTheFormerVersionWhichCanBeRestored) {
  SaveTwoVersions();
  EXPECT_EQ(ReadWholeFile(Kept("Plan.log")), "初稿");
  EXPECT_EQ(ReadWholeFile(project_ / "Plan.log"), "延长");
  EXPECT_EQ(fs::status(Kept("Plan.dxf")).permissions() & fs::perms::owner_write, fs::perms::none);

  // Declining drops the remark and adds no version, so the list still holds the current file and
  // the kept one.
  Play("SAVE\n@set 124 不要\n@click 否");
  EXPECT_EQ(BuildHistoryList(drawing_).size(), 2u);
  EXPECT_EQ(ReadWholeFile(project_ / "Plan.log"), "延长");

  // The first target is the current drawing itself and fails. The second has no extension and
  // becomes restored.dxf. The closing SAVE writes to that copy, although the kept file it came
  // from is read-only.
  const std::string printed = Play("HistoryView\n@print 113\n@click 另存为...\n@file " + drawing_.string() + R"(
    @click 是
    @click 确定
    @click 另存为...
    @file )" + (folder_ / "restored").string() +
                                   R"(
    @click 确定
    @click 取消
    OPEN
    @file )" + (folder_ / "restored.dxf").string() +
                                   "\nSAVE");
  EXPECT_THAT(printed, HasSubstr("2013-1-31 8:5:0\t初稿\n"));
  EXPECT_THAT(printed, HasSubstr("另存失败"));
  EXPECT_THAT(printed, HasSubstr("另存成功！"));
  EXPECT_EQ(StoredRoute().right.nodes.size(), 2u);
}

TEST_F(Projects, OpeningAVersionWritesTheEditsOfEveryListOnTheWay) {
  SaveTwoVersions();
  Play(R"(
    ProjectMng
    @click 编辑
    @set 124 在建
    @click 确定
    @click 文件列表
    @click 查看历史版本
    @click 编辑备注
    @set 124 改过
    @click 确定
    @click 打开文件
  )");
  EXPECT_EQ(CurrentPath(), Kept("Plan.dxf"));
  // Opening the version leaves the project list, the file list and the history list at once, and
  // the remarks edited on the way must still reach the disk.
  EXPECT_EQ(ReadWholeFile(Kept("Plan.log")), "改过");
  EXPECT_EQ(ReadProjectFile().at(0).remark, "在建");

  Play("ProjectMng\n@click 文件列表\n@click 打开文件");
  EXPECT_EQ(CurrentPath(), drawing_);
  // The drawing was still open, so the list switches to it instead of adding a third document.
  EXPECT_EQ(kdDocManagerPtr()->documents().size(), 2u);
}

TEST_F(Projects, AHistoryThatCannotBeWrittenIsToldAndTheSaveGoesOn) {
  // This save comes before the project is listed and therefore asks for no remark.
  Play("SAVEAS\n@file " + drawing_.string());
  ListProject();
  // A file here keeps the history folder from being created, and the folder below keeps the remark
  // from being written.
  WriteWholeFile(project_ / "Plan_log", "a file in the folder's place");
  fs::create_directory(project_ / "Plan.log");

  const std::string printed = Play("AddPlaneNode\n0,0\n@esc\nSAVE\n@click 是");
  EXPECT_THAT(printed, HasSubstr("无法保存历史版本"));
  EXPECT_THAT(printed, HasSubstr("无法写入备注"));
  EXPECT_FALSE(Drawing().isModified());
}

TEST_F(Projects, AVersionOfTheSameSecondAsAKeptOneIsTold) {
  SaveTwoVersions();
  std::tm time{.tm_min = 5, .tm_hour = 8, .tm_mday = 31, .tm_year = 113, .tm_isdst = -1};
  const timespec times[] = {{std::mktime(&time), 0}, {std::mktime(&time), 0}};
  // With the old time set again, the next save aims at a history folder that already exists.
  ASSERT_EQ(utimensat(AT_FDCWD, drawing_.c_str(), times, 0), 0);
  const std::string kept = ReadWholeFile(Kept("Plan.dxf"));

  EXPECT_THAT(Play("AddPlaneNode\n2000,600\n@esc\nSAVE\n@click 是\n@set 124 再延长\n@click 是"), HasSubstr("同一秒"));
  EXPECT_EQ(ReadWholeFile(Kept("Plan.dxf")), kept);
  EXPECT_EQ(ReadWholeFile(project_ / "Plan.log"), "再延长");
  EXPECT_FALSE(Drawing().isModified());
}

TEST_F(FerranaTest, AboutAndHelpWorkInADrawingThatOtherCommandsRefuse) {
  EnsurePlaneData();
  WriteDataVersion();
  // The stored data version is now above the program's own, which is 3.
  OpenDataEntry<CTQDbObject>("Version", OpenMode::Write)->pairs.SetValue("Version", "4");

  EXPECT_THAT(Play("TQ_About\n@print 178\n@click 关闭"), HasSubstr("内部版本:3"));
  EXPECT_THAT(Play("TQ_Help"), HasSubstr("doc/manual.html"));
}

TEST_F(FerranaTest, TheAboutBoxShowsOnlyWhatTheBuildSets) {
  EXPECT_THAT(Play("TQ_About\n@print 174\n@click 关闭"), AllOf(HasSubstr(kProductTitle), Not(HasSubstr("（）"))));
  const std::pair<int, std::string_view> settings[] = {
      {177, kLegalNotice}, {200, kFeedbackAddress}, {232, kFeedbackAddress}};
  for (const auto& [control, value] : settings) {
    const std::string script = fmt::sprintf("TQ_About\n@print %d\n@click 关闭", control);
    // An empty setting leaves its control out of the box, so the script must fail to find it.
    if (value.empty()) {
      EXPECT_THAT(PlayToFailure(script), HasSubstr("找不到控件")) << control;
    } else {
      EXPECT_THAT(Play(script), HasSubstr(value)) << control;
    }
  }
}
