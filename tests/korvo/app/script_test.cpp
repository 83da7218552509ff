/*
 * Plays script lines as the answers to commands, prompts and dialogs, and checks what comes back.
 * The Script tests run inside the test process, where AddCommand ties a lambda to a command name
 * and Play feeds it the lines after that name. The Program tests start the built program on a
 * script in a scratch folder and judge its exit status, error text and files. A failure inside a
 * script is expected to begin with the number of its line.
 */
#include "korvo/desktop/files.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/input.h"
#include "tests/support/dialog_test.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

using Script = DialogTest;

TEST_F(Script, TellsAValueFromEnterAndEsc) {
  std::vector<std::string> answers;
  AddCommand("ASK", [&] {
    for (int i = 0; i < 4; ++i) {
      const auto text = kdedGetString("\n名称:");
      answers.push_back(text ? *text : text.isEnter() ? "enter" : "esc");
    }
  });
  // Four prompts meet three answering lines. The text keeps its inner space, the comment is
  // skipped, the empty line is Enter, and the fourth prompt finds the script at its end, which
  // reads as Esc.
  Play("@esc\nask\n人民 广场\n# a comment\n\n@esc");
  EXPECT_THAT(answers, testing::ElementsAre("人民 广场", "enter", "esc", "esc"));
}

TEST_F(Script, MovesAndDoubleClicksAtSurveyCoordinates) {
  struct Reactor : KdEditorReactor {
    void OnDoubleClick(const KdGePoint3d& point) override {
      if (kduiAskYesNo("编辑吗?")) points.push_back(point);
    }
    std::vector<KdGePoint3d> points;
  } reactor;
  kdedAddReactor(&reactor);
  AddCommand("DRAG", [&] { kdedDragGen({}, "\n点:", [&](const auto& at, auto&) { reactor.points.push_back(at); }); });
  EXPECT_THAT(Play("@dblclick 39512345.678,3456789.012\n@click 是\nDRAG\n@move 39512345.678,3456789.012"),
              HasSubstr("编辑吗?\n"));
  // The reactor is a local registered by address, so it comes off before ASSERT_GE, which leaves
  // the function when it fails.
  kdedRemoveReactor(&reactor);
  ASSERT_GE(reactor.points.size(), 2u);
  // Floats near 3.9e7 are 4 apart, so this tolerance fails if a coordinate passes through single
  // precision on its way.
  for (const auto& point : reactor.points) EXPECT_LT(point.distanceTo({39512345.678, 3456789.012}), 1e-6);
}

TEST_F(Script, StopsAtALineThatAUserCouldNotPlay) {
  bool ended = false;
  AddCommand("EDIT", [&] {
    CKfUiDialog dialog(7, "编辑器");
    const auto form = dialog.form();
    form.text(10, "").setEnabled(false);
    form.text(11, "").setVisible(false);
    form.text(12, "").setReadOnly();
    form.choice(13, "", {"右线"});
    form.button(14, "删除", [] { ADD_FAILURE(); }).setEnabled(false);
    form.radios({{15, "甲"}}).setIndex(0);
    const auto list = form.list(16);
    list.setColumns({"里程"});
    list.setRows({{"1"}});
    EXPECT_FALSE(dialog.doModal());
    // Reached only once doModal has returned, so ended shows that a failed script closes the
    // dialog and cancels the next prompt instead of leaving the command waiting.
    ended = kdedGetPoint("\n点:").isCancel();
  });
  const struct {
    std::string line, why;
  } cases[] = {
      {"@set 10 1", "控件不可用"},
      {"@set 11 1", "控件不可见"},
      {"@set 12 1", "控件是只读的"},
      {"@set 13 左线", "没有这一项"},
      {"@set 15 0", "单选按钮"},
      {"@set 99 1", "找不到控件 99"},
      {"@set 8.13 右线", "找不到控件"},
      {"@click 删除", "控件不可用"},
      {"@click 13", "不是按钮"},
      {"@click", "缺少参数"},
      {"@row 16 1", "列表没有第 1 行"},
      {"@cell 16 0 0 2", "此单元格不能编辑"},
      {"@file a.dxf", "找不到文件对话框"},
      {"@move 1,2", "对话框尚未关闭"},
      {"@move 1", "需要坐标"},
      {"ZOOM", "对话框尚未关闭: 编辑器"},
      {"@screenshot no/such.png", "无法写入"},
      {"@wait 1", "未知的脚本指令"},
  };
  for (const auto& [line, why] : cases) {
    ended = false;
    EXPECT_THAT(PlayToFailure("EDIT\n" + line + "\n@click 确定"), StartsWith("2: " + why)) << line;
    EXPECT_TRUE(ended) << line;
  }
  EXPECT_EQ(PlayToFailure("EDIT\n@print 10"), "2: 脚本已结束，对话框仍未关闭: 编辑器");
}

TEST_F(Script, PrintsWhatADesktopWouldOpen) {
  WriteWholeFile("手册.txt", "");
  AddCommand("HELP", [this] { kdutOpenDocument(folder_ / "手册.txt"); });
  EXPECT_THAT(Play("HELP"), HasSubstr("\nopen: " + (folder_ / "手册.txt").string() + "\n"));
}

class Program : public testing::Test {
 protected:
  ProgramResult Korvo(std::vector<std::string> arguments) const {
    // env -C makes the scratch folder the working directory, so scripts and arguments can use bare
    // file names.
    arguments.insert(arguments.begin(), {"/usr/bin/env", "-C", folder_.path(), "KORVO_HOME=" + folder_.path().string(),
                                         kdutSpecialFolder(KdFolder::Program) / "korvo", "--headless"});
    return RunProgram(arguments);
  }
  ProgramResult Play(const std::string& script) const {
    WriteWholeFile(folder_ / "run.scr", script);
    return Korvo({"--script", "run.scr"});
  }

  ScratchFolder folder_;
};

TEST_F(Program, PlaysAScriptQuietlyAndOpensWhatItSaved) {
  // A byte order mark and CRLF line ends must not become part of a command or a name. The file is
  // named without an extension here and opened below as a .dxf.
  const auto result = Play("\xEF\xBB\xBF# 保存\r\nSAVEAS\r\n@file 线路\r\n@screenshot window.png\r\nZOOM\r\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_THAT(ReadWholeFile(folder_ / "window.png"), StartsWith("\x89PNG"));
  EXPECT_EQ(Korvo({"线路.dxf"}).status, 0);
  // QUIT has to end the script with success, as the unknown command after it would give status 1.
  EXPECT_EQ(Play("QUIT\nNOSUCHCOMMAND\n").status, 0);
}

TEST_F(Program, ReportsAFailureWithItsPlaceAndStatus) {
  WriteWholeFile(folder_ / "bad.dxf", "not a drawing");
  const struct {
    ProgramResult result;
    int status;
    std::string start;
  } cases[] = {
      {Play("# first\nNOSUCHCOMMAND\n@screenshot late.png\n"), 1, "run.scr:2: "},
      {Play("OPEN\n@file bad.dxf\n"), 1, "run.scr:2: "},
      {Play("SAVEAS\n@file gone/a.dxf\n"), 1, "run.scr:2: "},
      {Play("SAVEAS\n"), 1, "run.scr:1: "},
      {Korvo({"bad.dxf"}), 1, "korvo:0: "},
      {Korvo({"--script", "none.scr"}), 1, "none.scr: "},
      {RunProgram({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                   kdutSpecialFolder(KdFolder::Program) / "korvo"}),
       1, "没有可用的显示器"},
      {Korvo({"--script"}), 2, "参数有误"},
  };
  for (const auto& [result, status, start] : cases) {
    EXPECT_EQ(result.status, status) << result.err;
    EXPECT_THAT(result.err, StartsWith(start));
  }
  // The screenshot stood on the line after the failing one, so its absence proves that the script
  // stopped there.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "late.png"));
}

}  // namespace
