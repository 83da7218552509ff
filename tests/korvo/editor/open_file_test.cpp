// A document that the desktop cannot open is told at the command line, with its path.
#include "korvo/editor/open_file.h"

#include <QTest>
#include <cstdlib>
#include <future>

#include "korvo/desktop/files.h"
#include "korvo/editor/output.h"
#include "tests/korvo/editor/editor_test.h"

using testing::HasSubstr;

namespace {

// The desktop's opener, played by a script that ends as it is told to.
class FakeOpener {
 public:
  explicit FakeOpener(int status) : formerPath_(std::getenv("PATH")) {
    WriteWholeFile(folder_ / "xdg-open",
                   "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexit " + std::to_string(status) + "\n");
    std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms(0755));
    setenv("PATH", (folder_.path().string() + ":" + formerPath_).c_str(), true);
  }
  ~FakeOpener() { setenv("PATH", formerPath_.c_str(), true); }

  std::string Asked() const { return ReadWholeFile(folder_ / "asked"); }

 private:
  ScratchFolder folder_;
  std::string formerPath_;
};

TEST(OpenDocument, HearsHowTheDesktopsOpenerEnded) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "表.xlsx", "");
  const struct {
    int status;
    const char* why;
  } cases[] = {{0, ""}, {2, "文件不存在"}, {3, "桌面没有能打开它的程序"}, {4, "桌面未能打开它"}};
  for (const auto& [status, why] : cases) {
    const FakeOpener opener(status);
    std::promise<std::string> told;
    ASSERT_TRUE(kdutOpenDocument(folder / "表.xlsx",
                                 [&](const KdResult<>& outcome) { told.set_value(outcome ? "" : outcome.why()); }));
    auto answer = told.get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready) << status;
    EXPECT_EQ(answer.get(), why) << status;
    EXPECT_EQ(opener.Asked(), (folder / "表.xlsx").string() + "\n");
  }
}

class OpenFile : public EditorTest {
 protected:
  // Lets the window run until the command line has been told `text`.
  bool Hears(const std::string& text) {
    return QTest::qWaitFor([&] { return (heard_ += transcript_.take()).find(text) != std::string::npos; }, 20'000);
  }

  KdEdTranscript transcript_;
  std::string heard_;
};

// Outside a script, which would take the desktop's place.
TEST_F(OpenFile, SaysWhenTheDesktopHasNoProgramForAFile) {
  const auto manual = folder_ / "doc" / "手册.html";
  std::filesystem::create_directory(folder_ / "doc");
  WriteWholeFile(manual, "");
  {
    const FakeOpener opener(3);
    EXPECT_TRUE(kdedOpenFile(manual));
    EXPECT_TRUE(Hears("无法打开 " + manual.string() + "：桌面没有能打开它的程序。")) << heard_;
  }
  std::filesystem::remove(manual);
  EXPECT_FALSE(kdedOpenFile(manual));
  EXPECT_TRUE(Hears("无法打开 " + manual.string() + "：文件不存在。")) << heard_;
}

}  // namespace
