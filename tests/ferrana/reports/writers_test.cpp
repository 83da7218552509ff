/*
 * Runs the functions that save report tables as workbooks and checks what they print, which files
 * they open and how they name them. The fixture puts its own handler in place of the one that
 * opens files, so each path lands in opened_ and can be read back, while the transcript catches
 * the messages. The dialog for the rows per page is driven by a played script. File names are
 * tested with a fixed time, so that clashes can be brought about.
 */
#include "ferrana/reports/workbook/writers.h"

#include "ferrana/reports/workbook/export_cfg_dlg.h"
#include "korvo/desktop/files.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/output.h"
#include "tests/support/window_test.h"
#include "tests/support/workbooks.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class WorkbookWriters : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    kdutSetOpenHandler([this](const std::string& target) { opened_.push_back(target); });
  }
  // The handler captures this, so it must be gone before the fixture is.
  ~WorkbookWriters() override { kdutSetOpenHandler({}); }

  const ReportTable table_{"表", {"里程"}, {{"K0+000"}}};
  std::vector<fs::path> opened_;
  KdEdTranscript transcript_;
};

TEST_F(WorkbookWriters, EachSavesItsTemplateUnderANewNameAndOpensIt) {
  for (const auto writer :
       {ExportLineSpaceToExcel, ExportCurveDataToExcel, ExportStakePosToExcel, ExportPlatformToExcel,
        ExportSlopeValueToExcel, ExportStakeElevToExcel, ExportSpecialPtElevToExcel})
    writer(table_, 27);
  // Takes three tables and fills one workbook with three sheets, which is why ten titles are
  // expected from eight files.
  ExportCurveSlopeToExcel({table_, table_, table_}, 27);

  const std::string printed = transcript_.take();
  for (const fs::path& path : opened_) {
    EXPECT_TRUE(kdutSamePath(path.parent_path(), kdutSpecialFolder(KdFolder::CommonDocuments).parent_path()));
    // Six digits of time are followed by one to three of milliseconds, hence 7 to 9.
    EXPECT_THAT(path.filename().string(), testing::MatchesRegex("[0-9]{8} [0-9]{7,9}.*\\.xlsx"));
    EXPECT_THAT(printed, HasSubstr(path.string()));
  }
  std::vector<std::string> secondTitles;
  // The heading may stand in either cell; joining them finds it in both layouts.
  for (const SheetAsRead& sheet : ReadSheets(opened_)) secondTitles.push_back(sheet["B2"] + sheet["B3"]);
  EXPECT_THAT(secondTitles, testing::ElementsAre("正线X坐标", "交点坐标(m)", "X", "车站名称", "变坡点里程", "设计高程",
                                                 "高程", "单位", "个数", "坡段数（个）"));
}

TEST_F(WorkbookWriters, SayWhyTheyFailAndOpenNothing) {
  for (const int rowsPerPage : {0, 1001}) {
    ExportStakePosToExcel(table_, rowsPerPage);
    EXPECT_THAT(transcript_.take(), HasSubstr("导出失败：每页行数"));
  }
  WriteWholeFile(folder_ / "file", "");
  // A plain file stands where a folder is needed, so nothing can be created below it, whatever the
  // user's rights.
  setenv("KORVO_HOME", (folder_ / "file").c_str(), 1);
  ExportStakePosToExcel(table_, 27);
  EXPECT_THAT(transcript_.take(), HasSubstr("导出失败：无法写入"));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(WorkbookWriters, AskForRowsPerPageUntilTheyAreUsable) {
  std::vector<int> answers;
  // The command refers to the local answers, so its group is removed before the test ends.
  kdedCommandStack().addCommand({"Test", "Ask", "Ask", 0, [&answers] { answers.push_back(AskRowsPerPage()); }});
  // 0 and 1001 each bring up a message, and the dialog then goes on until 40 is accepted. The
  // second run is cancelled and gives 27, neither the 5 typed nor the earlier 40.
  Play(R"(Ask
          @set 190 0
          @click 1
          @click 确定
          @set 190 1001
          @click 1
          @click 确定
          @set 190 40
          @click 1
          Ask
          @set 190 5
          @click 2)");
  kdedCommandStack().removeGroup("Test");
  EXPECT_THAT(answers, testing::ElementsAre(40, 27));
}

TEST_F(WorkbookWriters, NeverTakeTheNameOfAFileThatIsThere) {
  const auto time = std::chrono::system_clock::now();
  const fs::path first = NewExportPath(time);
  EXPECT_EQ(first.extension(), ".xlsx");
  for (const fs::path& taken : {first, fs::path(first).replace_extension()}) WriteWholeFile(taken, "earlier");
  // A link to nowhere does not count as existing when it is followed, yet its name is taken, so
  // the next number must be 3.
  fs::create_symlink("nowhere", first.parent_path() / (first.stem().string() + " (2).xlsx"));

  const fs::path next = NewExportPath(time);
  EXPECT_EQ(next.filename(), first.stem().string() + " (3).xlsx");
  EXPECT_EQ(ReadWholeFile(first), "earlier");
}

TEST(ExportTimeStamp, EndsInMillisecondsWithoutLeadingZeros) {
  // Months count from 0 and years from 1900, so this is 7 March 2026. It is built as local time,
  // so the expected text holds in any time zone.
  std::tm local{.tm_sec = 1, .tm_min = 5, .tm_hour = 9, .tm_mday = 7, .tm_mon = 2, .tm_year = 126, .tm_isdst = -1};
  const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
  EXPECT_EQ(FormatExportTimeStamp(time + std::chrono::milliseconds(7)), "20260307 0905017");
  EXPECT_EQ(FormatExportTimeStamp(time + std::chrono::milliseconds(999)), "20260307 090501999");
}

}  // namespace
